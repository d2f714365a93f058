/*
 * Measures in pixels the texts that four screens paint at 1024x768 and fails on one below
 * LegiblePixels: the level menu, its report panel, the student list and the criteria editor. Each
 * case opens its screen over a temporary installation, tooSmallTexts walks the visible controls
 * and returns a line for each text that is too small, and the case compares that list with an
 * empty one, so a failure names the control, the text and its size. The report graph draws its own
 * texts, so these are checked from its layers.
 */
#include "core/config.h"
#include "core/program_profile.h"
#include "core/shared_state.h"
#include "menu/level_menu_form.h"
#include "menu/student_list_form.h"
#include "platform/forms.h"
#include "records/result_record.h"
#include "records/results_store.h"
#include "reports/report_painter.h"
#include "reports/report_surface.h"
#include "school/roster.h"
#include "teacher/criteria_editor_form.h"
#include "teacher/key_gate_panel.h"
#include "tests/forms/form_test_environment.h"
#include "tests/support/form_controls.h"
#include "tests/support/installation.h"
#include "tests/support/scripted_messages.h"
#include "tests/support/sign_in.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using platform::FormManager;

namespace {

// Pupils from the fourth school year up read these screens on a 1024x768 classroom screen.
constexpr int LegiblePixels = 10;

const QDateTime Now(QDate(2026, 12, 15), QTime(10, 0, 7));

const char *const RosterText = "1,2016,0,0,\"青木 陽翔\",0,\"\",\"\"\r\n"
                               "900,1980,0,0,\"先生\",0,\"\",\"\"\r\n";

// Gives the caption for the four kinds of control that carry one and an empty string for others,
// which tooSmallTexts then skips. A combo box yields its current line, not the lines in its popup.
QString shownText(const QWidget *control)
{
    if (auto *label = qobject_cast<const QLabel *>(control)) return label->text();
    if (auto *button = qobject_cast<const QAbstractButton *>(control)) return button->text();
    if (auto *box = qobject_cast<const QComboBox *>(control)) return box->currentText();
    if (auto *line = qobject_cast<const QLineEdit *>(control)) return line->text();
    return {};
}

// Every text the form shows, as painted, that is smaller than a pupil reads: the captions of
// its controls and the first rows of its lists and grids.
QStringList tooSmallTexts(QWidget *form)
{
    form->grab(); // paints, which fits the captions as the screen does
    QStringList small;
    const auto check = [&](const QString &where, const QString &text, const QFont &font) {
        // QFontInfo tells the size of the font in use, while QFont::pixelSize() is -1 for a font
        // set in points. Text of blanks is left out, as there is nothing to read.
        const int pixels = QFontInfo(font).pixelSize();
        if (!text.trimmed().isEmpty() && pixels < LegiblePixels)
            small << QStringLiteral("%1 \"%2\": %3 px").arg(where, text).arg(pixels);
    };
    for (QWidget *control : form->findChildren<QWidget *>()) {
        // isVisibleTo asks whether the control would show once the form does, so controls on a
        // hidden panel are passed over. The report panel is therefore measured by a second call
        // after it has opened.
        if (!control->isVisibleTo(form)) continue;
        check(control->objectName(), shownText(control), control->font());
        auto *view = qobject_cast<QAbstractItemView *>(control);
        if (!view || !view->model()) continue;
        const QAbstractItemModel *model = view->model();
        for (int row = 0; row < std::min(model->rowCount(), 3); ++row)
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex cell = model->index(row, column);
                // A model may give a cell a font of its own, which the view paints in place of the
                // view's font.
                const QVariant font = cell.data(Qt::FontRole);
                check(view->objectName(), cell.data().toString(),
                      font.isValid() ? font.value<QFont>() : view->font());
            }
    }
    return small;
}

// With KOTOWAZA_SHOTS set to a folder, the screens are saved there as PNG files to look at.
void saveShot(QWidget *form, const QString &name)
{
    const QString folder = qEnvironmentVariable("KOTOWAZA_SHOTS");
    if (!folder.isEmpty()) form->window()->grab().save(folder + u'/' + name + QStringLiteral(".png"));
}

} // namespace

class LegibilityTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        beginFormCase(Now);
        installation = installationWithRoster(RosterText);
        // A week of attempts on the first levels, so the lists and the report have lines.
        QByteArray records;
        // Eighteen records for pupil 1: on levels 1 to 3, from 7 to 2 days before Now, with times
        // falling from 80 by 6 a day to 50.
        for (int level = 1; level <= 3; ++level)
            for (int day = 0; day < 6; ++day)
                records +=
                    attemptRecord(Now.addDays(day - 7), 1, qint16(level), 80 - 6 * day, u"01234"_qs).encode();
        installation->writeBytes(u"data/kotowaza/"_qs + QString::fromUtf8(ResultsFileName), records);
    }
    void cleanup()
    {
        endFormCase();
        installation.reset();
    }

    void theLevelMenuWithItsReport()
    {
        ScriptedMessages messages;
        FormManager forms;
        LevelMenuForm *menu = signInToLevelMenu(forms, installation->programFolder(), u"青木 陽翔"_qs);
        QCOMPARE(forms.stage()->size(), QSize(1024, 768));
        QCOMPARE(tooSmallTexts(menu), QStringList());
        saveShot(menu, u"level-menu-1024x768"_qs);

        QTest::mouseClick(control<QRadioButton>(menu, u"Option2_2"_qs), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>(menu, u"Command17"_qs), Qt::LeftButton);
        QVERIFY(control<QWidget>(menu, u"Picture11"_qs)->isVisible());
        QCOMPARE(tooSmallTexts(menu), QStringList());
        saveShot(menu, u"report-panel-1024x768"_qs);
        // The graph's own texts, its axis labels among them, are drawn no smaller either.
        const auto *area = control<ReportSurface>(menu, u"Picture12"_qs);
        // The layers hold sizes for a target painted.width wide, which the surface shows at its
        // own width: 20 px on a target 2000 wide come out as 10 px on a surface 1000 wide. The
        // 0.01 leaves room for rounding.
        const ReportTarget painted = area->target();
        // Without this an empty report would pass, since the loops below would check nothing.
        QVERIFY(!area->blocks().empty());
        for (const ReportBlock &block : area->blocks())
            for (const ReportLayer *layer : {&block.frame, &block.graph})
                for (const ReportText &text : layer->texts)
                    QVERIFY2(reportFont(text.points).pixelSize() * area->width() / painted.width >=
                                 LegiblePixels - 0.01,
                             qPrintable(text.text));
    }

    void theStudentList()
    {
        ScriptedMessages messages;
        FormManager forms;
        loadConfiguration(installation->programFolder());
        auto *list = forms.show<StudentListForm>([] { return false; });
        forms.stage()->resize(1024, 768);
        QCOMPARE(tooSmallTexts(list), QStringList());
        saveShot(list, u"student-list-1024x768"_qs);
    }

    void theCriteriaEditor()
    {
        ScriptedMessages messages;
        FormManager forms;
        LevelMenuForm *menu = signInToLevelMenu(forms, installation->programFolder(), u"先生"_qs);
        // The gate looks for keypass.txt in the folder its box starts with, A:\, which here lies
        // inside the temporary installation. No key was made for it, so an empty file is enough.
        installation->write(u"A:/keypass.txt"_qs, QString());
        QTest::mouseClick(control<QPushButton>(menu, "Command8"), Qt::LeftButton);
        QTest::mouseClick(control<QPushButton>(control<KeyGatePanel>(menu, "Picture7"), "Command10_1"),
                          Qt::LeftButton);
        auto *editor = forms.find<CriteriaEditorForm>();
        QVERIFY(editor);
        QCOMPARE(tooSmallTexts(editor), QStringList());
        saveShot(editor, u"criteria-editor-1024x768"_qs);
    }

private:
    std::unique_ptr<TempInstallation> installation;
};

QTEST_MAIN(LegibilityTest)
#include "legibility_test.moc"
