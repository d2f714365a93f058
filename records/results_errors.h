#pragma once

#include <QString>

// The error numbers and descriptions the results messages show, numbered as the
// platform's file errors have always been, so a teacher's report reads the same.
namespace results_error {

constexpr int Overflow = 6;
constexpr int OutOfRange = 9; // a record whose student number or level has no table slot
constexpr int FileNotFound = 53;
constexpr int DeviceError = 57;

// The description of the number; a system text, when given, follows in parentheses.
QString description(int number, const QString &systemText = QString());

} // namespace results_error
