#include "core/splash_form.h"

#include "core/config.h"
#include "core/navigation.h"
#include "core/season_colour.h"
#include "core/shared_state.h"
#include "core/splash_picture.h"
#include "platform/busy_cover.h"
#include "platform/clock.h"
#include "platform/era_date.h"
#include "platform/messages.h"
#include "platform/random.h"
#include "platform/text_controls.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>

using platform::addControl;
using platform::addLabel;
using platform::FontStyle;

namespace {

const QString Gothic = QStringLiteral("ＭＳ Ｐゴシック");

} // namespace

SplashForm::SplashForm() : SplashForm(QCoreApplication::applicationDirPath()) {}

SplashForm::SplashForm(QString programFolder) : m_programFolder(std::move(programFolder))
{
    setObjectName(QStringLiteral("Firstfrm"));
    platform::setBackColor(this, 0x008080);

    // The splash is a busy cover with the picture, the date and the credit on it.
    auto *cover =
        new platform::BusyCover(this, {}, {0, 0, platform::DesignScreenWidth, platform::DesignScreenHeight},
                                {.name = QStringLiteral("Label1"),
                                 .twips = {0, 7080, platform::DesignScreenWidth, 1080},
                                 .style = {Gothic, 36}});
    Label1 = cover->message();
    platform::setForeColor(Label1, 0x00FFFF);

    Picture1 = addControl<SplashPicture>(this, QStringLiteral("Picture1"), 2880, 960, 9600, 5760);

    Label5 = addLabel(this, QStringLiteral("Label5"), {0, 8400, 15360, 720}, {},
                      {Gothic, 20.25, FontStyle::Italic});
    Label5->setAlignment(Qt::AlignCenter);
    platform::setForeColor(Label5, 0xFF8000);

    Label3 = addLabel(this, QStringLiteral("Label3"), {7680, 10440, 7200, 600},
                      QStringLiteral("© ことわざドリル工房"),
                      {Gothic, 14, FontStyle::Bold | FontStyle::Italic | FontStyle::Underline});
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    platform::setForeColor(Label3, 0xFF8000);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &SplashForm::loadConfigurationAndShowList);
}

void SplashForm::onLoad()
{
    // Painted before the slow steps.
    platform::forms().show(this);
    platform::yield();

    platform::seedRandom(unsigned(platform::secondsSinceMidnight()));
    const QDate today = platform::today();
    Label5->setText(platform::eraDateText(today));
    sharedState().SeasonColour = seasonColour(today.month());

    platform::forms().show(this);
    platform::yield();
    // The configuration loads from the timer, once the splash is on the screen.
    Timer1->start();
    // Once the splash has painted, the student list is built while the timer runs, so that
    // when it fires only reading the data and painting the list remain.
    QMetaObject::invokeMethod(this, &SplashForm::prepareStudentList, Qt::QueuedConnection);
}

SplashForm::~SplashForm() = default;

void SplashForm::prepareStudentList()
{
    if (m_studentList || !Timer1->isActive()) return;
    m_studentList = navigation::prepareStudentList();
}

void SplashForm::loadConfigurationAndShowList()
{
    Timer1->stop();
    try {
        loadConfiguration(m_programFolder);
    } catch (const platform::FileError &error) {
        platform::stopOnFileError(error);
        return;
    }
    // The prepared list, or one built now when the timer fired before it could be prepared.
    navigation::showStudentList(std::move(m_studentList));
    if (platform::programEnding()) return;
    platform::forms().unload(this);
}
