#pragma once

#include "platform/text_controls.h"

#include <QRect>
#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;

namespace platform {

// What a busy cover says: the message label's design name (none when empty), its place in
// twips on the cover and its type. When the cover spans a wide screen, the place is taken
// from the design screen's left edge, so the message stays where the design screen has it.
struct BusyMessage {
    QString name;
    QRect twips;
    TextStyle style;
    QString text = QStringLiteral("Just a moment, please.");
};

// A panel that hides (part of) its form while the program is busy, with a centred message and,
// where the wait has steps to count, a progress bar. It shows the form's colours through
// unless it is given a background colour of its own (setBackColor).
class BusyCover : public QWidget {
    Q_OBJECT
public:
    BusyCover(QWidget *form, const QString &name, const QRect &twips, const BusyMessage &message);

    QLabel *message() const { return m_message; }
    // A progress bar without text, at its place in twips as the message's.
    QProgressBar *addProgressBar(const QString &name, const QRect &twips);

    // Shows the cover over every other control of its form and paints it, before the slow
    // step that follows.
    void cover();
    // Places the cover from the screen's left edge to its right, from top to top + height in
    // twips, on a form that spans the screen's width; the message and the bar keep their
    // places on the design screen. Called again whenever the screen's scale changes.
    void spanScreenWidth(int top, int height);

private:
    QLabel *m_message;
    QRect m_messageTwips;
    QProgressBar *m_bar = nullptr;
    QRect m_barTwips;
};

} // namespace platform
