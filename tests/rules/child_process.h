#pragma once

// Another station, or another account, at work: a child process of the test.

#include <QString>
#include <functional>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

// Runs body in a child process; returns the raw wait status.
inline int inChild(const std::function<int()> &body)
{
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

// What a watched child reported: its wait status (exit 0: refused, as body said; 1: not;
// 3: it could not become the account asked for) and the text it showed.
struct ChildReport {
    int status = 0;
    QString text;

    bool hung() const { return WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM; }
    bool exitedWith(int code) const { return WIFEXITED(status) && WEXITSTATUS(status) == code; }
};

// Runs body in a child process that a watchdog ends after ten seconds, so that a hang fails
// the case instead of the run. body gives whether it was refused and what it showed. become
// runs first; when it fails the child ends with 3.
inline ChildReport inWatchedChild(const std::function<std::pair<bool, QString>()> &body,
                                  const std::function<bool()> &become = {})
{
    int channel[2];
    if (::pipe(channel) != 0) return {-1, QStringLiteral("no pipe")};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(channel[0]);
        ::alarm(10);
        if (become && !become()) ::_exit(3);
        const auto [refused, text] = body();
        const QByteArray bytes = text.toUtf8();
        const bool sent = ::write(channel[1], bytes.constData(), size_t(bytes.size())) == bytes.size();
        ::_exit(sent && refused ? 0 : 1);
    }
    ::close(channel[1]);
    QByteArray received;
    char buffer[4096];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) received.append(buffer, n);
    ::close(channel[0]);
    ChildReport report;
    ::waitpid(pid, &report.status, 0);
    report.text = QString::fromUtf8(received);
    return report;
}

// An account of the machine, by number: no entry in the user database is needed.
struct Account {
    uid_t uid;
    gid_t gid;                 // its own group
    std::vector<gid_t> groups; // the groups it is a member of besides
    mode_t umask = 022;
};

// body as another account, watched as inWatchedChild watches it; only root can become one.
inline ChildReport asAccount(const Account &account, const std::function<std::pair<bool, QString>()> &body)
{
    return inWatchedChild(body, [&] {
        ::umask(account.umask);
        return ::setgroups(account.groups.size(), account.groups.data()) == 0 &&
               ::setresgid(account.gid, account.gid, account.gid) == 0 &&
               ::setresuid(account.uid, account.uid, account.uid) == 0;
    });
}
