#pragma once

#include "print/worksheet_hand_off.h"
#include "platform/printing.h"

#include <functional>

class PrintCanvas;
class QPainter;

// Worksheets on paper and in PDF files.

// What a print of the sheet is named by ("ことわざプリント_20261215-101500.pdf").
inline const QString WorksheetJobName = QStringLiteral("ことわざプリント");

// A4 in the sheet's orientation, as many copies as it asks for.
platform::PageSetup worksheetPaper(const WorksheetHandOff &sheet);

// Draws the sheet's layout on the canvas as it is set up; a layout other than the table
// draws nothing.
void layoutDispatch(PrintCanvas &canvas, const WorksheetHandOff &sheet);

// Lays the page out for the printer on the canvas and paints it on the printer's page.
void printWorksheetPage(PrintCanvas &canvas, const WorksheetHandOff &page, QPainter &painter,
                        const QPrinter &printer);

// Every page of the sheet (worksheetPages), newPage starting each after the first.
void printWorksheetPages(PrintCanvas &canvas, const WorksheetHandOff &sheet, QPainter &painter,
                         const QPrinter &printer, const std::function<void()> &newPage);

// The sheet as the printer prints it, in a PDF file that appears whole or not at all; the
// text says why it could not be written.
bool writeWorksheetPdf(const QString &path, const WorksheetHandOff &sheet, QString &error);
