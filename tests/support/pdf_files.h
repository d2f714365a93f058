#pragma once

#include <QString>

// What a PDF of the report holds, read with poppler's tools (pdftotext, pdfinfo); empty or
// 0 when the file cannot be read. The text spells ideographs as the report does, also where
// the PDF names a radical that its font draws the same. Needs a QGuiApplication.
QString pdfText(const QString &path);
int pdfPageCount(const QString &path);
