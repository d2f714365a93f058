#pragma once

#include <QStringList>

// Each takes the arguments after its command word and returns the exit code.
int questionsCommand(const QStringList &arguments);
int resultsCommand(const QStringList &arguments);
int installCommand(const QStringList &arguments);
int rosterCommand(const QStringList &arguments);
int keyCommand(const QStringList &arguments);
// Needs a QGuiApplication: it lays out and paints PDF pages.
int reportCommand(const QStringList &arguments);
int worksheetCommand(const QStringList &arguments); // paints too
