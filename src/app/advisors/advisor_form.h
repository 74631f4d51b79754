#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "app/printing/report_printer.h"
#include "app/shell/calculator_window.h"
#include "core/advisors/advisor_buffer.h"

class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace qv {

class CalculatorOptionsPage;

// The window of an advisor: the input pages the advisor lays out from its fields, a results
// page with the narrative, an "Options" page from the buffer's local defaults, the button row
// and the "&File" and "&Help" menus. Next moves through the input pages; on the last one it
// reads "&Calc", analyses and shows the results. The window only moves values between its
// controls and the buffer's records; the buffer analyses, copies, prints, saves and keeps the
// settings.
class AdvisorForm : public CalculatorWindow {
    Q_OBJECT

  public:
    struct Spec {
        // The next button's object name and caption before the last input page ("Ne&xt"); on
        // the last input page it reads "&Calc".
        const char* nextName = "btnNext";
        const char* nextCaption = "Ne&xt";
        // The results page's tab and group box titles.
        const char* resultsPage = "Results";
        const char* resultsGroup = " Results ";
        // The Options page leaves only Help and Close working.
        bool optionsLockButtons = false;
        int optionsHelpContext = 0;
        // The ".ext" of the advisor's files and the filters of the load and save dialogs.
        const char* fileExtension = "";
        const char* loadDescription = "";
        const char* saveFilter = "";
    };

    AdvisorForm(std::unique_ptr<TbufAdvisor> buffer, const Spec& spec, QWidget* owner);
    ~AdvisorForm() override;

    TbufAdvisor& Buffer() { return *buffer_; }
    // False until the first successful analysis.
    bool Calculated() const { return calculated_; }
    int InputPageCount() const { return static_cast<int>(inputPages_.size()); }
    int ResultsPage() const { return InputPageCount(); }
    int OptionsPage() const { return InputPageCount() + 1; }

    void btnPriorClick();
    void btnNextClick();
    void btnUndoClick();
    void btnResetClick();
    void btnCopyClick();
    void btnPrintClick();
    void btnHelpClick();
    void ShowPage(int index);

    // The "&File" menu's work once a file is chosen: loading neither analyses nor changes the
    // page; saving takes the controls first. Errors are shown and change nothing.
    void LoadFile(const std::string& path);
    void SaveFile(const std::string& path);

  protected:
    // Building, for the advisor's constructor: the controls and labels of its fields (made by
    // the form, laid out by the advisor), its input pages in order, its own menus; then Finish.
    QWidget* Control(int field) const { return controls_.at(field); }
    QLabel* Label(int field);
    void AddInputPage(QWidget* page, const QString& title);
    QMenuBar* MenuBar() const { return menuBar_; }
    // Adds the results and options pages, the buttons and the "&Help" menu.
    void Finish();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Enter presses the focused button, or Next on an input page.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QWidget* MakeControl(const FieldSpec& spec);
    QWidget* BuildResultsPage();
    QWidget* BuildOptionsPage();
    void BuildButtons();
    void BuildFileMenu();
    void ChooseLoadFile();
    void ChooseSaveFile();
    void Start();
    void PageChanged(int index);
    void UpdateButtons();
    void FocusFirstField(int page);
    void Analyse();
    void ControlsToCalcRecord();
    void CalcRecordToControls();
    void ShowNarrative();
    int HelpContextOfFocus() const;

    std::unique_ptr<TbufAdvisor> buffer_;
    Spec spec_;
    TReportPrinter report_;
    QMenuBar* menuBar_ = nullptr;
    QTabWidget* pages_ = nullptr;
    CalculatorOptionsPage* options_ = nullptr;
    std::vector<QWidget*> inputPages_;
    std::vector<QWidget*> controls_;
    std::vector<QLabel*> labels_;
    QPlainTextEdit* memo_ = nullptr;
    QPushButton* btnPrint_ = nullptr;
    QPushButton* btnCopy_ = nullptr;
    QPushButton* btnReset_ = nullptr;
    QPushButton* btnUndo_ = nullptr;
    QPushButton* btnPrior_ = nullptr;
    QPushButton* btnNext_ = nullptr;
    QPushButton* btnHelp_ = nullptr;
    QPushButton* btnClose_ = nullptr;
    int shownPage_ = 0;
    bool calculated_ = false;
    bool started_ = false;
};

}  // namespace qv
