#include "teacher/key_gate_panel.h"

#include "core/config.h"
#include "core/shared_state.h"
#include "platform/file_error.h"
#include "platform/forms.h"
#include "platform/level_menu_fonts.h"
#include "platform/messages.h"
#include "teacher/key_gate.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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

QPushButton *button(QWidget *panel, const QString &name, const QString &caption, const QRect &place)
{
    auto *b = addControl<QPushButton>(panel, name, place.x(), place.y(), place.width(), place.height());
    b->setText(caption);
    platform::setDesignFont(b, LevelMenuCaptionFont, 12, platform::FontStyle::Bold);
    return b;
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

    Command10[0] = button(this, QStringLiteral("Command10_0"), QStringLiteral("データ変更"),
                          QRect(660, 1350, 2205, 855));
    Command10[1] = button(this, QStringLiteral("Command10_1"), QStringLiteral("合格タイムデータ変更"),
                          QRect(660, 2520, 2265, 855));
    Command12 =
        button(this, QStringLiteral("Command12"), QStringLiteral("戻る"), QRect(3720, 2580, 1545, 765));
    for (int index = 0; index < 2; ++index)
        connect(Command10[size_t(index)], &QPushButton::clicked, this,
                [this, index] { Command10_Click(index); });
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
}

bool KeyGatePanel::keyAccepted(const QString &folder)
{
    if (!keyFilePresent(folder, installationFolder())) return false;
    if (folder == m_storedFolder) return true;
    try {
        storeKeyFolder(siteFilePath(), folder);
    } catch (const platform::FileError &) {
        return false;
    }
    m_storedFolder = folder;
    return true;
}

void KeyGatePanel::Command10_Click(int index)
{
    if (!keyAccepted(Text2->text())) {
        platform::messageBox(QStringLiteral("キーフロッピーが見つかりません。"), QStringLiteral("注意"));
        return;
    }
    if (index == 0)
        emit resultsEditorRequested();
    else
        emit criteriaEditorRequested();
}
