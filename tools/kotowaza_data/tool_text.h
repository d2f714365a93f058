#pragma once

// kotowaza-data answers in the teacher's language: its texts are written in English and
// translated by translations/kotowaza-data_ja.ts when the system's language is Japanese.

#include <QString>

// The translation of an English text of the tool (UTF-8), or the text itself.
QString toolText(const char *english);

// Loads the translation of the system's language, when the tool has one. Needs the
// application object; lasts for the rest of the run.
void loadToolTranslation();
