/*
 * Runs the forms library on real widgets and checks where keys go, how captions are fitted, which
 * characters a glyph sample holds and what a busy cover hides. Tests that need a screen build
 * their own FormManager and show a form on its stage. Keys enter through press() at the window,
 * and the forms' formKey() notes them before the control reacts, so a test can compare the two.
 * After a caption changes, paint() has to run before its font or text is read. Expected widths
 * come from captionWidth(), measured apart from the code under test.
 */
#include "platform/busy_cover.h"
#include "platform/caption_fit.h"
#include "platform/design_font.h"
#include "platform/forms.h"
#include "platform/glyph_cache.h"
#include "platform/text_controls.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <cmath>

using platform::addControl;
using platform::FormManager;

namespace {

// A screen whose one form key is "7"; it notes every key it is offered.
class KeyForm : public platform::Form {
    Q_OBJECT
public:
    // Positions are in twips and relative to the parent: the option sits inside the panel, so that
    // disabling the panel also disables a focused option. Row 0 is made current so that one Down
    // key has a known result, row 1. The label's size of 18 is what the caption tests pass to
    // fontPixels() as its unshrunk size.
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
        label = addControl<QLabel>(this, QStringLiteral("label"), 240, 6000, 3000, 600);
        platform::setDesignFont(label, QStringLiteral("ＭＳ Ｐゴシック"), 18);
    }

    QWidget *panel;
    QRadioButton *option;
    QListWidget *list;
    QPushButton *button;
    QLabel *label;
    // Text of each key formKey() was given, in order. A key without text, such as Down, leaves an
    // empty string, so it still counts.
    QStringList offered;
    int used = 0;
    int pressed = 0;

protected:
    // Notes the key before deciding, so declined keys are on record too. False lets the key go on
    // to the control; true ends its journey.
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
    // Static because showModal() makes the dialog itself and the test reads the list after that
    // call has returned. It outlives the dialog, so a test clears it first.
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

// A form across a wide screen whose busy cover, with a progress bar, lies over the area of a
// button made after it.
class BusyForm : public platform::Form {
    Q_OBJECT
public:
    // In twips, like the controls. The cover spans 1200 to 10680 from the top, and the button's
    // 1500 to 2100 lies within that. The tests compute the expected cover from these same
    // constants.
    static constexpr int CoverTop = 1200;
    static constexpr int CoverHeight = 9480;

    BusyForm()
    {
        spanScreenWidth();
        // The message's place is relative to the cover, so its 3000 counts from the cover's top
        // and not from the form's. No text is given here; the test expects the cover's default
        // wording.
        cover = new platform::BusyCover(this, QStringLiteral("cover"), {},
                                        {.name = QStringLiteral("message"),
                                         .twips = {0, 3000, platform::DesignScreenWidth, 1080},
                                         .style = {QStringLiteral("ＭＳ Ｐゴシック"), 36}});
        // Starting at 2400 and 4800 narrower than the design screen, the bar leaves 2400 free on
        // both sides and so is centred.
        bar = cover->addProgressBar(QStringLiteral("bar"),
                                    {2400, 4200, platform::DesignScreenWidth - 4800, 375});
        // Made after the cover, the button is stacked above it, as Qt puts later siblings on top.
        // The cover therefore hides it only if cover() changes that order.
        button =
            platform::addButton(this, QStringLiteral("button"), {240, 1500, 3000, 600}, QStringLiteral("go"),
                                {QStringLiteral("ＭＳ Ｐゴシック"), 18, platform::FontStyle::Bold});
        cover->hide();
    }

    platform::BusyCover *cover;
    QProgressBar *bar;
    QPushButton *button;

protected:
    // The base class handles the new size first; then the cover is laid out again, since its width
    // follows the screen and not the design area.
    void resizeEvent(QResizeEvent *event) override
    {
        Form::resizeEvent(event);
        cover->spanScreenWidth(CoverTop, CoverHeight);
    }
};

// Presses a key where the window system would deliver it: to the window's focus widget, or
// to the window itself when nothing has the focus.
void press(QWidget *window, Qt::Key key, const QString &text = {})
{
    // The window must have been shown: until its native window exists, windowHandle() is null.
    // Click sends both the press and the release.
    QTest::sendKeyEvent(QTest::Click, window->windowHandle(), key, text, Qt::NoModifier);
}
// For digits only: '7' lies 7 after '0', which gives Qt::Key_7, and the text "7" is what formKey()
// compares. Other keys go through the overload above with their own code and text.
void press(QWidget *window, char key)
{
    press(window, Qt::Key(Qt::Key_0 + (key - '0')), QString(QChar::fromLatin1(key)));
}

// Paints the form as the screen would, which fits the captions.
void paint(QWidget *form)
{
    // grab() renders at once, without waiting for the event loop; the picture itself is dropped.
    form->grab();
}

// The size the font resolves to, in pixels, also when the font was not given in pixels.
int pixels(const QWidget *control)
{
    return QFontInfo(control->font()).pixelSize();
}

// Width of the widest line, since size() treats a newline as a line break. With mnemonic set, the
// "&" of an access key is not counted. The font is copied, so the caller's keeps its size.
double captionWidth(const QString &text, const QFont &font, int pixelSize, bool mnemonic = false)
{
    QFont sized = font;
    sized.setPixelSize(pixelSize);
    return QFontMetricsF(sized).size(mnemonic ? Qt::TextShowMnemonic : 0, text).width();
}

} // namespace

class PlatformFormsTest : public QObject {
    Q_OBJECT

private slots:
    // The row's name is also its data and picks the branch in the test. The last branch is a plain
    // else, so a new name without a branch of its own would run the disabled-control case.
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
            // An item view takes its clicks on the viewport, which passes the focus on to the
            // list.
            QTest::mouseClick(form->list->viewport(), Qt::LeftButton);
        } else if (focus == u"button") {
            form->button->setFocus();
        } else if (focus == u"nothing") {
            form->clearFocus();
            QVERIFY(!forms.stage()->focusWidget());
        } else {
            QTest::mouseClick(form->option, Qt::LeftButton);
            // Disabling the panel takes the focus from the option inside it, and enabling it again
            // does not give it back. The window is left without a focus widget although its
            // controls can be used again.
            form->panel->setEnabled(false);
            form->panel->setEnabled(true);
            QVERIFY(!forms.stage()->focusWidget());
        }
        press(forms.stage(), '7');
        QCOMPARE(form->used, 1);
        // One entry, not two: a key seen on its way to the control must not be offered again when
        // it travels up through the parents.
        QCOMPARE(form->offered, QStringList{u"7"_qs});
    }

    void aKeyTheFormDeclinesGoesOnToTheControlAndIsOfferedOnce()
    {
        FormManager forms;
        KeyForm *form = forms.show<KeyForm>();
        // Clicking the middle of item 0 gives the list the focus and keeps row 0 current, so the
        // Down key that follows must land on row 1.
        QTest::mouseClick(form->list->viewport(), Qt::LeftButton, {},
                          form->list->visualItemRect(form->list->item(0)).center());
        press(forms.stage(), Qt::Key_Down);
        QCOMPARE(form->list->currentRow(), 1);
        // A button does not use "x": it travels on up to the form, which has seen it once.
        form->button->setFocus();
        press(forms.stage(), Qt::Key_X, u"x"_qs);
        // The empty string is the Down key, which has no text. Both keys were declined, so `used`
        // stays 0.
        QCOMPARE(form->offered, (QStringList{QString(), u"x"_qs}));
        QCOMPARE(form->used, 0);
    }

    void enterPressesTheFocusedButton()
    {
        FormManager forms;
        KeyForm *form = forms.show<KeyForm>();
        form->button->setFocus();
        // Return is the key of the main block, Enter that of the number pad; Qt gives them
        // different codes, so both are tried.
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
        // showModal() does not return until the dialog closes, so the keys have to be sent from
        // inside its loop. The handler is connected beforehand and ignores activated widgets that
        // are not the dialog.
        connect(&forms, &FormManager::activated, this, [&](QWidget *shown) {
            auto *dialog = qobject_cast<KeyDialog *>(shown);
            if (!dialog) return;
            opened = true;
            // The "7" closes the dialog and may destroy it, so it is looked at afterwards only
            // through this pointer, which turns null on deletion.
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

    void theLargestSizeAtWhichEveryLineFits_data()
    {
        QTest::addColumn<QString>("text");
        // A share of 1.0 leaves just enough room and must not shrink. Text width grows roughly
        // with pixel size, so 0.67 of the room brings 16 pixels down to about 10.
        QTest::addColumn<double>("widthAtOwnSize"); // the room, as a share of the text's own width
        QTest::addColumn<bool>("shrinks");
        const QString menu = u"ﾌﾟﾟﾛｸﾞﾗﾑメニューへ(0)"_qs;
        QTest::newRow("fits") << menu << 1.0 << false;
        QTest::newRow("a little too wide") << menu << 0.97 << true;
        QTest::newRow("two-thirds of the room") << menu << 0.67 << true;
        QTest::newRow("the widest line counts") << u"短い\n"_qs + menu << 0.9 << true;
        QTest::newRow("a short line beside a long one") << menu + u"\n短い"_qs << 1.0 << false;
    }
    void theLargestSizeAtWhichEveryLineFits()
    {
        QFETCH(QString, text);
        QFETCH(double, widthAtOwnSize);
        QFETCH(bool, shrinks);
        const QFont font = platform::designFont(u"ＭＳ Ｐゴシック"_qs, 12, {}, platform::TwipsScale());
        const int own = QFontInfo(font).pixelSize();
        // 12 points are 240 twips, and at 15 twips to a pixel that makes 16. The other tests that
        // use this font count on the 16.
        QCOMPARE(own, 16);
        // Rounded up, so that at a share of 1.0 a fractional text width still fits into whole
        // pixels.
        const int room = int(std::ceil(captionWidth(text, font, own) * widthAtOwnSize));
        const int fitted = platform::fittedPixelSize(text, font, room);
        if (!shrinks) {
            QCOMPARE(fitted, own);
            return;
        }
        QVERIFY2(fitted < own, qPrintable(QString::number(fitted)));
        // The largest size that fits: one pixel more would not.
        QVERIFY(std::ceil(captionWidth(text, font, fitted)) <= room);
        QVERIFY(std::ceil(captionWidth(text, font, fitted + 1)) > room);
    }

    void anAccessKeyTakesNoRoomAndNoRoomStopsAtTheSmallestSize()
    {
        const QFont font = platform::designFont(u"ＭＳ Ｐゴシック"_qs, 12, {}, platform::TwipsScale());
        // The room is measured without the "&", at 16 pixels. Told that "&" marks an access key,
        // the fit stays at 16; told that it is ordinary text, it needs more room and must shrink.
        // With no room at all, the result is the smallest caption size and not 0, which is no
        // valid pixel size for a font.
        const int room = int(std::ceil(captionWidth(u"ｽﾀｰﾄ(2)"_qs, font, 16)));
        QCOMPARE(platform::fittedPixelSize(u"ｽﾀｰﾄ(&2)"_qs, font, room, true), 16);
        QVERIFY(platform::fittedPixelSize(u"ｽﾀｰﾄ(&2)"_qs, font, room, false) < 16);
        QCOMPARE(platform::fittedPixelSize(u"ｽﾀｰﾄ(&2)"_qs, font, 0, true), platform::SmallestCaptionPixels);
    }

    void aCaptionTooLongForOneLineBreaksNaturally_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("widthAtOwnSize"); // the room, as a share of the text's own width
        // An empty string means that no particular break is expected; the row is then held only to
        // the general rules at the end of the test.
        QTest::addColumn<QString>("twoLines");
        QTest::newRow("before the bracket")
            << u"ポイント（今日／今まで）"_qs << 0.8 << u"ポイント\n（今日／今まで）"_qs;
        QTest::newRow("a space goes") << u"合格 タイム"_qs << 0.8 << u"合格\nタイム"_qs;
        // Before "(0)" the first line would still be too long: where half-width meets full-width.
        QTest::newRow("half-width meets full-width")
            << u"ﾌﾟﾟﾛｸﾞﾗﾑメニューへ(0)"_qs << 0.6 << u"ﾌﾟﾟﾛｸﾞﾗﾑ\nメニューへ(0)"_qs;
        // In half-width kana the mark ﾟ is a character of its own after ﾎ, so a break by character
        // count alone could part the two.
        QTest::newRow("never before a sound mark") << u"ｸﾘｱﾎﾟｲﾝﾄ"_qs << 0.6 << QString();
        QTest::newRow("one letter") << u"禁"_qs << 0.5 << QString();
    }
    void aCaptionTooLongForOneLineBreaksNaturally()
    {
        QFETCH(QString, text);
        QFETCH(double, widthAtOwnSize);
        QFETCH(QString, twoLines);
        const QFont font = platform::designFont(u"ＭＳ Ｐゴシック"_qs, 12, {}, platform::TwipsScale());
        const int room = int(std::ceil(captionWidth(text, font, 16) * widthAtOwnSize));
        const QString wrapped = platform::wrappedCaption(text, font, room);
        // A single letter cannot be divided, and an empty result says that there is no two-line
        // form.
        if (text.size() < 2) {
            QVERIFY(wrapped.isEmpty());
            return;
        }
        if (!twoLines.isEmpty()) QCOMPARE(wrapped, twoLines);
        // Two lines, all of the caption but a space, and no line starts with a mark that
        // belongs to the letter before it.
        const QStringList lines = wrapped.split(u'\n');
        QCOMPARE(lines.size(), 2);
        // Joining the lines must give back the caption without its spaces: a break may swallow a
        // space but lose or repeat nothing else.
        QCOMPARE(lines.join(QString()), QString(text).remove(u' '));
        QVERIFY(!u"ﾞﾟ)）"_qs.contains(lines[1].front()));
    }

    void aLabelShrinksToItsTextAndGrowsBackWithTheScreen()
    {
        FormManager forms;
        forms.stage()->resize(1024, 768);
        KeyForm *form = forms.show<KeyForm>();
        QLabel *label = form->label;
        const int own = forms.scale().fontPixels(18);
        // At 18 points a full-width character takes 360 twips, so these eleven would need about
        // 3960 where the label has 3000. They have to shrink, to about 270 each.
        label->setText(u"長い説明の文が入ります"_qs);
        paint(form);
        QVERIFY(pixels(label) < own);
        QVERIFY(pixels(label) >= platform::ComfortableCaptionPixels);
        QVERIFY(captionWidth(label->text(), label->font(), pixels(label)) <= label->contentsRect().width());
        const int shrunk = pixels(label);

        // Twice the screen: twice the room, so about twice the size, still on one line.
        forms.stage()->resize(2048, 1536);
        QCOMPARE(forms.scale().fontPixels(18), 2 * own);
        // The shrunk size was rounded to whole pixels, so doubling it may miss by a little: from
        // 18, at least 34 is asked. It must also stay below the doubled design size, as the text
        // is still too long for that. No paint() comes before this, so the resize itself has to
        // bring the new size.
        QVERIFY(pixels(label) >= 2 * shrunk - 2 && pixels(label) < 2 * own);
        QVERIFY(captionWidth(label->text(), label->font(), pixels(label)) <= label->contentsRect().width());

        label->setText(u"短い"_qs);
        paint(form);
        // Back at full size: the fit must start from the design font and not from the size it last
        // shrank to.
        QCOMPARE(pixels(label), 2 * own);
        QCOMPARE(label->font().family(),
                 platform::designFont(u"ＭＳ Ｐゴシック"_qs, 18, {}, forms.scale()).family());

        // A caption that one line would show too small takes two lines of the label, larger,
        // and one again when the screen has room; the caption given stays what it was.
        forms.stage()->resize(1024, 768);
        // Twenty characters on one line would get 150 of the label's 3000 twips each, against 360
        // by design. Two lines of ten would get 300 each, as far as the label's height of 600
        // allows.
        const QString longCaption = u"とても長い説明の文がこのラベルに入ります"_qs;
        label->setText(longCaption);
        paint(form);
        QCOMPARE(label->text().count(u'\n'), 1);
        // text() now holds the inserted line break, so the original has to be kept apart from it.
        // Without it, the caption could not return to one line later.
        QCOMPARE(platform::givenCaption(label), longCaption);
        QVERIFY(pixels(label) >= platform::ComfortableCaptionPixels);
        // Two lines have to fit in both directions: size() gives the widest line and the height of
        // both together.
        QVERIFY(QFontMetricsF(label->font()).size(0, label->text()).width() <= label->contentsRect().width());
        QVERIFY(QFontMetricsF(label->font()).size(0, label->text()).height() <=
                label->contentsRect().height());
        // The share of room is the same as before, but the comfortable size is counted in pixels.
        // On a screen four times as large, one line passes that limit and the break has to go.
        forms.stage()->resize(4096, 3072);
        paint(form);
        QCOMPARE(label->text(), longCaption);
        label->setText(u"短い"_qs);
        paint(form);
        // A new text replaces the remembered caption too; otherwise the old one could come back at
        // the next fit.
        QCOMPARE(platform::givenCaption(label), u"短い"_qs);

        // Word-wrapped labels break their lines as designed.
        label->setWordWrap(true);
        label->setText(u"とても長い説明の文がこのラベルに入ります"_qs);
        paint(form);
        QCOMPARE(pixels(label), forms.scale().fontPixels(18));
    }

    void aCaptionIsFittedAgainWhenOnlyItsFontChanges()
    {
        FormManager forms;
        forms.stage()->resize(1024, 768);
        KeyForm *form = forms.show<KeyForm>();
        QLabel *label = form->label;
        label->setText(u"長い説明の文が入ります"_qs);
        paint(form);
        // The same caption, the same label, a font twice as large: measured again, it shrinks.
        platform::setDesignFont(label, u"ＭＳ Ｐゴシック"_qs, 36);
        paint(form);
        QVERIFY(pixels(label) < forms.scale().fontPixels(36));
        QVERIFY(QFontMetricsF(label->font()).size(0, label->text()).width() <= label->contentsRect().width());
        // Painted again with nothing changed, it keeps the fit it has.
        const QFont fitted = label->font();
        const QString shown = label->text();
        paint(form);
        QCOMPARE(label->font(), fitted);
        QCOMPARE(label->text(), shown);
    }

    void aButtonOrOptionWithoutItsOwnFontShrinksAndInheritsAgain()
    {
        FormManager forms;
        forms.stage()->resize(1024, 768);
        KeyForm *form = forms.show<KeyForm>();
        // The font goes to the form and not to the check box, which inherits it. Shrinking has to
        // give the box a font of its own for a while.
        platform::setDesignFont(form, u"ＭＳ ゴシック"_qs, 9.75);
        auto *check = addControl<QCheckBox>(form, u"check"_qs, 240, 7000, 1500, 400);
        // A child added to a form already on screen stays hidden until it is shown, and a hidden
        // one would not be painted.
        check->show();
        const int own = forms.scale().fontPixels(9.75);
        QCOMPARE(pixels(check), own);
        check->setText(u"とても長いチェックボックスの見出し"_qs);
        paint(form);
        QVERIFY(pixels(check) < own);
        QCOMPARE(check->font().family(), form->font().family());
        check->setText(u"短"_qs);
        paint(form);
        QCOMPARE(pixels(check), own);
        // Qt sets this attribute while a widget has a font of its own. It must be clear again, or
        // later changes of the form's font would no longer reach the box in full.
        QVERIFY(!check->testAttribute(Qt::WA_SetFont));
    }

    void theGlyphSampleHoldsEachCharacterOnceInTheOrderMet_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("sample");
        QTest::newRow("none") << QStringList() << QString();
        // In the second text just the full-width space is new, so it follows 生徒12 directly; a
        // space counts as a character like the rest.
        QTest::newRow("repeats across texts") << QStringList{u"生徒12"_qs, u"生徒21　"_qs, u"今日"_qs}
                                              << u"生徒12　今日"_qs;
        // A character outside the basic plane is two UTF-16 units and stays whole.
        QTest::newRow("surrogate pairs") << QStringList{u"𠮷野家"_qs, u"𠮷田"_qs, u"\U0002000B"_qs}
                                         << u"𠮷野家田\U0002000B"_qs;
    }

    void theGlyphSampleHoldsEachCharacterOnceInTheOrderMet()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, sample);
        // Order counts as well as content. The last row's sample holds five characters in seven
        // UTF-16 units, two of them being pairs.
        QCOMPARE(platform::distinctCharacters(texts), sample);
    }

    void aBusyCoverComesOverEveryControlAndPaintsBeforeTheSlowStep()
    {
        FormManager forms;
        forms.stage()->resize(1024, 768);
        BusyForm *form = forms.show<BusyForm>();
        const QPoint onButton = form->button->geometry().center();
        // The starting point: with the cover hidden, the button is what lies at this spot. Without
        // this check the last one would prove little.
        QCOMPARE(form->childAt(onButton), form->button);
        QCOMPARE(form->cover->message()->text(), u"Just a moment, please."_qs);

        bool served = false;
        // A timer of 0 fires only when events are processed. Finding it served right after cover()
        // shows that cover() ran the event loop itself, which gives the cover its chance to paint
        // before slow work blocks the thread.
        QTimer::singleShot(0, this, [&] { served = true; });
        form->cover->cover();
        QVERIFY(served);
        QVERIFY(form->cover->isVisible());
        // childAt() gives the innermost child, which may be the message or the bar, so a
        // descendant of the cover counts as well.
        QWidget *top = form->childAt(onButton);
        QVERIFY(top == form->cover || form->cover->isAncestorOf(top));
    }

    void aBusyCoverReachesOverTheScreenWidthAndKeepsItsMessageOnTheDesignScreen_data()
    {
        // 1920x1080 is wider in shape than the design's 1024x768 and 1280x1024 is taller, so the
        // design area can be offset sideways in one and downwards in the other.
        QTest::addColumn<QSize>("screen");
        QTest::newRow("the design's size") << QSize(1024, 768);
        QTest::newRow("wide") << QSize(1920, 1080);
        QTest::newRow("tall") << QSize(1280, 1024);
    }
    void aBusyCoverReachesOverTheScreenWidthAndKeepsItsMessageOnTheDesignScreen()
    {
        QFETCH(QSize, screen);
        FormManager forms;
        BusyForm *form = forms.show<BusyForm>();
        // Covered before the resize, so that a cover already on screen has to follow the new size.
        form->cover->cover();
        forms.stage()->resize(screen);
        const platform::TwipsScale &scale = forms.scale();
        const QRect design = scale.designArea();
        // The controls have different parents, so their own geometry cannot be compared; this
        // brings them into the stage's coordinates.
        const auto onStage = [&](const QWidget *control) {
            return QRect(control->mapTo(forms.stage(), QPoint(0, 0)), control->size());
        };

        const QRect cover = onStage(form->cover);
        // The side edges are the stage's own and must match exactly. Top and height come from
        // scaled twips and may be a pixel off.
        QCOMPARE(cover.left(), 0);
        QCOMPARE(cover.width(), screen.width());
        QVERIFY(qAbs(cover.top() - (design.top() + scale.pixels(BusyForm::CoverTop))) <= 1);
        QVERIFY(qAbs(cover.height() - scale.pixels(BusyForm::CoverHeight)) <= 1);
        // Rounded one edge at a time, the message and the bar may lie a pixel off.
        const QRect message = onStage(form->cover->message());
        QVERIFY(qAbs(message.left() - design.left()) <= 1);
        QVERIFY(qAbs(message.width() - design.width()) <= 1);
        QVERIFY(qAbs(message.top() - (cover.top() + scale.pixels(3000))) <= 1);
        QVERIFY(qAbs(onStage(form->bar).center().x() - design.center().x()) <= 1);
        QCOMPARE(form->cover->message()->font().pixelSize(), scale.fontPixels(36));
        // The button beside it keeps its place and type on the design screen.
        QVERIFY(qAbs(onStage(form->button).left() - (design.left() + scale.pixels(240))) <= 1);
        QCOMPARE(form->button->font().pixelSize(), scale.fontPixels(18));
        QVERIFY(form->button->font().bold());
    }
};

// Provides main() with the application object the widgets need. The .moc file is included here
// because the Q_OBJECT classes are declared in this source file and not in a header.
QTEST_MAIN(PlatformFormsTest)
#include "platform_forms_test.moc"
