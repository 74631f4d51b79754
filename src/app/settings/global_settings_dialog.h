#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "core/settings/global_settings_record.h"

class QComboBox;
class QFormLayout;
class QLineEdit;
class QTabWidget;

namespace qv {

class TStRegIniEx;

// "Global Settings": the global default values calculators fall back on,
// the data and database folders and the preparer's name. Works on a private
// record; only "OK" stores it, through the store's write-on-change setters.
// Only the first page is offered.
class TfrmGlobalSettings : public QDialog {
    Q_OBJECT

  public:
    // Returns the chosen folder, or an empty text when the user cancels.
    using FolderChooser = std::function<QString(QWidget* parent, const QString& startFolder)>;

    TfrmGlobalSettings(TStRegIniEx& regIni, QWidget* parent = nullptr);

    // Stands in for the folder browser (tests).
    void SetFolderChooser(FolderChooser chooser) { chooseFolder_ = std::move(chooser); }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    using Record = GlobalSettingsRecord;

    struct ComboBinding {
        QComboBox* box;
        int GlobalDefaults::*value;
    };
    struct NumberBinding {
        QLineEdit* edit;
        GlobalDefaultField value;
        int decimals;
    };
    struct TextBinding {
        QLineEdit* edit;
        std::string Record::*value;
    };

    QFormLayout* AddPage(const QString& title);
    void BuildPage1();
    void BuildPage2();
    void BuildPage3();
    // The caption is the setting's value name, the items its item list.
    void AddCombo(QFormLayout* form, const char* objectName, int GlobalDefaults::*value);
    // pattern: what the field accepts while typing; decimals: shown places.
    void AddNumber(QFormLayout* form, const char* objectName, const char* pattern, int decimals,
                   GlobalDefaultField value);
    void AddText(QFormLayout* form, const char* objectName, const char* caption,
                 std::size_t maxLength, std::string Record::*value,
                 const char* browseButtonName = nullptr);
    void AddLabelled(QFormLayout* form, const char* caption, QWidget* field, QWidget* row);

    void RecordToControls();
    void ControlsToRecord();
    void PublisherClick();
    void OKClick();
    void BrowseFolder(QLineEdit* field);

    TStRegIniEx& regIni_;
    Record record_;
    FolderChooser chooseFolder_;
    QTabWidget* pages_ = nullptr;
    std::vector<ComboBinding> combos_;
    std::vector<NumberBinding> numbers_;
    std::vector<TextBinding> texts_;
};

}  // namespace qv
