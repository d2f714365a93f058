#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A print spooler of the test's own: cupsd with its configuration, spool, logs and socket
// in a temporary folder, and one PDF printer as its default. CUPS_SERVER points this
// process, and the programs it starts, at its socket until it stops; the machine's own
// spooler is never asked or changed. It needs root (cupsd runs its filters as another
// user) and the cups packages; without them it does not start and says why.
class PrivatePrintSpooler {
public:
    PrivatePrintSpooler();
    ~PrivatePrintSpooler(); // stops cupsd

    bool running() const { return m_whyNot.isEmpty(); }
    QString whyNot() const { return m_whyNot; }
    static QString printerName() { return QStringLiteral("KotowazaPDF"); }

    // The documents of the jobs received so far, as the spooler holds them, in job order.
    QStringList spooledDocuments() const;

private:
    bool start();
    bool lpadmin(const QStringList &arguments);

    QTemporaryDir m_dir;
    QProcess m_cupsd;
    QString m_whyNot;
    QByteArray m_oldServer;
};
