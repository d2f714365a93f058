#include "teacher/key_gate_panel.h"

#include "core/config.h"
#include "core/shared_state.h"
#include "platform/file_error.h"
#include "platform/forms.h"
#include "platform/level_menu_fonts.h"
#include "platform/messages.h"
#include "teacher/key_gate.h"
#include "teacher/key_secret.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using platform::addButton;
using platform::addControl;

namespace {

QString siteFilePath()
{
    return sharedState().DataRoot + QString::fromUtf8(SiteFileName);
}

// Where a relative key folder is taken from: the folder that holds the program folder.
QString installationFolder()
{
    return QDir::cleanPath(sharedState().ProgramFolder + QStringLiteral(".."));
}

} // namespace

KeyGatePanel::KeyGatePanel(QWidget *form) : QWidget(form)
{
    setObjectName(QStringLiteral("Picture7"));
    platform::placeTwips(this, 5445, 3690, 6045, 3945);
    platform::setBackColor(this, 0xC0C0C0);
    setAutoFillBackground(true);

    Label22 = addControl<QLabel>(this, QStringLiteral("Label22"), 720, 120, 4395, 435);
    Label22->setText(QStringLiteral("KeyPassの場所"));
    platform::setDesignFont(Label22, LevelMenuCaptionFont, 12, platform::FontStyle::Bold);
    Text2 = addControl<QLineEdit>(this, QStringLiteral("Text2"), 720, 480, 4335, 525);
    platform::setDesignFont(Text2, LevelMenuBaseFont, 12);
    unprotectedNotice = addControl<QLabel>(this, QStringLiteral("unprotectedNotice"), 120, 1020, 5805, 315);
    unprotectedNotice->setText(QStringLiteral("このキーは未保護です。kotowaza-data key new で作れます。"));
    unprotectedNotice->setAlignment(Qt::AlignCenter);
    platform::setDesignFont(unprotectedNotice, LevelMenuCaptionFont, 11);
    unprotectedNotice->hide();

    Command10[0] = addButton(this, QStringLiteral("Command10_0"), {660, 1350, 2205, 855},
                             QStringLiteral("データ変更"), LevelMenuButtonText);
    Command10[1] = addButton(this, QStringLiteral("Command10_1"), {660, 2520, 2265, 855},
                             QStringLiteral("合格タイムデータ変更"), LevelMenuButtonText);
    Command12 = addButton(this, QStringLiteral("Command12"), {3720, 2580, 1545, 765}, QStringLiteral("戻る"),
                          LevelMenuButtonText);
    connect(Command10[0], &QPushButton::clicked, this, &KeyGatePanel::openResultsEditor);
    connect(Command10[1], &QPushButton::clicked, this, &KeyGatePanel::openCriteriaEditor);
    connect(Command12, &QPushButton::clicked, this, &QWidget::hide);
    hide();
}

void KeyGatePanel::open()
{
    show();
    raise();
    try {
        m_storedFolder = readKeyFolder(siteFilePath());
    } catch (const platform::FileError &error) {
        // The gate still opens with a folder typed by hand.
        m_storedFolder.clear();
        platform::showFileError(error);
    }
    Text2->setText(m_storedFolder);
    Text2->setFocus();
    showWhetherKeyIsProtected();
}

void KeyGatePanel::showWhetherKeyIsProtected()
{
    bool unprotected = false;
    try {
        unprotected = !readKeyHash(sharedState().DataRoot).has_value();
    } catch (const platform::FileError &) {
        // A hash file that cannot be read opens nothing; the gate names it when a key is tried.
    }
    unprotectedNotice->setVisible(unprotected);
}

bool KeyGatePanel::keyAccepted(const QString &folder, QString &problem)
{
    const KeyCheck check = checkKey(folder, installationFolder(), sharedState().DataRoot);
    problem = check.problem;
    if (!check.opens) return false;
    if (folder == m_storedFolder) return true;
    try {
        storeKeyFolder(siteFilePath(), folder);
        m_storedFolder = folder;
    } catch (const platform::FileError &error) {
        // The key is there all the same; only the folder is not kept for next time.
        platform::showFileError(error);
    }
    return true;
}

bool KeyGatePanel::passKeyGate()
{
    const QString folder = Text2->text();
    QString problem;
    if (!keyAccepted(folder, problem)) {
        // The file looked for, so that a wrong folder can be told from a missing key, and
        // what stands in its place when something does.
        const QString path = keyFilePath(folder, installationFolder());
        const bool missing = !QFileInfo::exists(path) && !QFileInfo(path).isSymLink();
        platform::messageBox(QStringLiteral("キーフロッピーが見つかりません。\n") +
                                 QDir::toNativeSeparators(path) + (missing ? QString() : u'\n' + problem),
                             QStringLiteral("注意"));
        // Back to the folder, with the keyboard working at once.
        window()->activateWindow();
        Text2->setFocus(Qt::OtherFocusReason);
        Text2->selectAll();
        return false;
    }
    return true;
}

void KeyGatePanel::openResultsEditor()
{
    if (passKeyGate()) emit resultsEditorRequested();
}

void KeyGatePanel::openCriteriaEditor()
{
    if (passKeyGate()) emit criteriaEditorRequested();
}
