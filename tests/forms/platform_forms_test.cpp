#include "platform/forms.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using platform::addControl;
using platform::FormManager;

namespace {

// A screen whose one form key is "7"; it notes every key it is offered.
class KeyForm : public platform::Form {
    Q_OBJECT
public:
    KeyForm()
    {
        setObjectName(QStringLiteral("KeyForm"));
        panel = addControl<QWidget>(this, QStringLiteral("panel"), 240, 240, 6000, 1200);
        option = addControl<QRadioButton>(panel, QStringLiteral("option"), 120, 120, 3000, 400);
        option->setText(QStringLiteral("option"));
        list = addControl<QListWidget>(this, QStringLiteral("list"), 240, 1680, 6000, 3000);
        list->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        list->setCurrentRow(0);
        button = addControl<QPushButton>(this, QStringLiteral("button"), 240, 5040, 3000, 600);
        button->setText(QStringLiteral("go"));
        connect(button, &QPushButton::clicked, this, [this] { ++pressed; });
    }

    QWidget *panel;
    QRadioButton *option;
    QListWidget *list;
    QPushButton *button;
    QStringList offered;
    int used = 0;
    int pressed = 0;

protected:
    bool formKey(QKeyEvent *key) override
    {
        offered << key->text();
        if (key->text() != u"7") return false;
        ++used;
        return true;
    }
};

// A dialog that closes on "7" and notes the keys it is offered.
class KeyDialog : public platform::DialogForm {
    Q_OBJECT
public:
    KeyDialog() : DialogForm(4800, 2400) {}
    static inline QStringList offered;

protected:
    bool formKey(QKeyEvent *key) override
    {
        offered << key->text();
        if (key->text() != u"7") return false;
        done(0);
        return true;
    }
};

// Presses a key where the window system would deliver it: to the window's focus widget, or
// to the window itself when nothing has the focus.
void press(QWidget *window, Qt::Key key, const QString &text = {})
{
    QTest::sendKeyEvent(QTest::Click, window->windowHandle(), key, text, Qt::NoModifier);
}
void press(QWidget *window, char key)
{
    press(window, Qt::Key(Qt::Key_0 + (key - '0')), QString(QChar(key)));
}

} // namespace

class PlatformFormsTest : public QObject {
    Q_OBJECT

private slots:
    void keysReachTheFormWhicheverControlHasTheFocus_data()
    {
        QTest::addColumn<QString>("focus");
        for (const char *focus : {"option", "list", "button", "nothing", "a control disabled while focused"})
            QTest::newRow(focus) << focus;
    }
    void keysReachTheFormWhicheverControlHasTheFocus()
    {
        QFETCH(QString, focus);
        FormManager forms;
        KeyForm *form = forms.show<KeyForm>();
        if (focus == u"option") {
            QTest::mouseClick(form->option, Qt::LeftButton);
        } else if (focus == u"list") {
            QTest::mouseClick(form->list->viewport(), Qt::LeftButton);
        } else if (focus == u"button") {
            form->button->setFocus();
        } else if (focus == u"nothing") {
            form->clearFocus();
            QVERIFY(!forms.stage()->focusWidget());
        } else {
            QTest::mouseClick(form->option, Qt::LeftButton);
            form->panel->setEnabled(false);
            form->panel->setEnabled(true);
            QVERIFY(!forms.stage()->focusWidget());
        }
        press(forms.stage(), '7');
        QCOMPARE(form->used, 1);
        QCOMPARE(form->offered, QStringList{u"7"_qs});
    }

    void aKeyTheFormDeclinesGoesOnToTheControlAndIsOfferedOnce()
    {
        FormManager forms;
        KeyForm *form = forms.show<KeyForm>();
        QTest::mouseClick(form->list->viewport(), Qt::LeftButton, {},
                          form->list->visualItemRect(form->list->item(0)).center());
        press(forms.stage(), Qt::Key_Down);
        QCOMPARE(form->list->currentRow(), 1);
        // A button does not use "x": it travels on up to the form, which has seen it once.
        form->button->setFocus();
        press(forms.stage(), Qt::Key_X, u"x"_qs);
        QCOMPARE(form->offered, (QStringList{QString(), u"x"_qs}));
        QCOMPARE(form->used, 0);
    }

    void enterPressesTheFocusedButton()
    {
        FormManager forms;
        KeyForm *form = forms.show<KeyForm>();
        form->button->setFocus();
        press(forms.stage(), Qt::Key_Return);
        press(forms.stage(), Qt::Key_Enter);
        QCOMPARE(form->pressed, 2);
        QCOMPARE(form->offered.size(), 2); // the form saw both first
        // Held down, it presses once.
        QTest::simulateEvent(forms.stage()->windowHandle(), true, Qt::Key_Return, {}, QString(), true);
        QCOMPARE(form->pressed, 2);
        // Enter on a list is the list's, not the button's.
        form->list->setFocus();
        press(forms.stage(), Qt::Key_Return);
        QCOMPARE(form->pressed, 2);
    }

    void anOpenModalDialogTakesTheKeys()
    {
        FormManager forms;
        KeyForm *form = forms.show<KeyForm>();
        KeyDialog::offered.clear();
        bool opened = false;
        connect(&forms, &FormManager::activated, this, [&](QWidget *shown) {
            auto *dialog = qobject_cast<KeyDialog *>(shown);
            if (!dialog) return;
            opened = true;
            const QPointer<QWidget> guard(dialog);
            press(dialog, '5');
            press(dialog, '7');
            if (guard && guard->isVisible()) dialog->done(0); // never leave the test in the modal loop
        });
        forms.showModal<KeyDialog>();
        QVERIFY(opened);
        QCOMPARE(KeyDialog::offered, (QStringList{u"5"_qs, u"7"_qs}));
        QVERIFY(form->offered.isEmpty());
        // Closed, the keys are the working screen's again.
        press(forms.stage(), '7');
        QCOMPARE(form->used, 1);
    }
};

QTEST_MAIN(PlatformFormsTest)
#include "platform_forms_test.moc"
