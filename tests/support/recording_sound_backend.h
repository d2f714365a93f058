#pragma once

#include "platform/mci.h"

#include <QStringList>
#include <deque>

// Answers every play at once from a script of result codes and records the paths asked
// for, so tests run without sound and can make sounds fail. Installs itself for its
// lifetime.
class RecordingSoundBackend : public platform::SoundBackend {
public:
    RecordingSoundBackend();
    ~RecordingSoundBackend() override;

    // Result codes given in order; when none is left, plays succeed.
    void answer(int code) { m_codes.push_back(code); }

    int play(const QString &wavPath) override;

    QStringList played;

private:
    std::deque<int> m_codes;
};
