#pragma once

#include "platform/forms.h"
#include "print/print_canvas.h"

#include <memory>

class CanvasPreview;
class QPrinter;
class QPushButton;

// The worksheet's page: its preview, drawn afresh each time the form comes up, and the
// print of it. The page is laid out by the same canvas for the preview and for the printer.
class WorksheetPrintForm : public platform::Form {
    Q_OBJECT
public:
    WorksheetPrintForm();
    ~WorksheetPrintForm() override;

protected:
    void onLoad() override;
    void onActivate() override;

private:
    // Sets the canvas up for the preview, measured by the printer a print would go to, in
    // the orientation of the hand-off; a new orientation clears the preview.
    void canvasSetup();
    // Draws the page the preview is on.
    void layoutDispatch();
    void printPages();
    void moveFocusOffPrint();
    // The preview goes to the other page of a sheet with a key page.
    void switchPage();

    QWidget *Picture5;
    QPushButton *Command9;
    QPushButton *Command8;
    QPushButton *Command10; // the page switch
    CanvasPreview *Picture1;
    QWidget *Picture4;

    PrintCanvas m_canvas;
    std::unique_ptr<QPrinter> m_measure; // the printer the preview is measured by
    bool m_portrait = true;
    int m_shownPage = 0; // of the sheet's pages
};
