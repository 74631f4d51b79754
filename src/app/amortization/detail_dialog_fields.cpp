/*
 * Helpers that give every detail dialog of the schedule the same fields, labels, buttons and
 * frame. MakeDialogEntry chooses the field's input mask through DialogMask and makes output fields
 * read-only through ShowReadOnly. MakeDialogLabel ties a caption to its field, so the label's
 * accelerator moves focus into that field.
 */
#include "app/amortization/detail_dialog_fields.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include "app/shell/app_objects.h"
#include "app/widgets/entry_field.h"
#include "app/widgets/qt_text.h"
#include "core/calculators/calculator_buffer.h"
#include "core/calculators/masks.h"

namespace qv {

namespace {

// A mask named by the spec wins. Otherwise the mask comes from the application's mask set by kind,
// and any kind other than money, rate or date gets the count mask.
std::string DialogMask(const FieldSpec& spec) {
    if (!spec.mask.empty()) {
        return std::string(spec.mask);
    }
    const TMasks& masks = AppObjects().Masks();
    switch (spec.kind) {
        case FieldKind::Money:
            return masks.MoneyFieldMask();
        case FieldKind::Rate:
            return masks.RateFieldMask();
        case FieldKind::Date:
            return std::string(kDesignedDatePicture);
        default:
            return masks.CountFieldMask();
    }
}

}  // namespace

EntryField* MakeDialogEntry(const FieldSpec& spec, QWidget* parent) {
    auto* field = new EntryField(DialogMask(spec), parent);
    field->setObjectName(ToQString(spec.control));
    if (spec.output) {
        ShowReadOnly(field, true);
    }
    return field;
}

void ShowReadOnly(QLineEdit* field, bool readOnly) {
    field->setReadOnly(readOnly);
    // A read-only field also loses focus, so Tab passes over it.
    field->setFocusPolicy(readOnly ? Qt::NoFocus : Qt::StrongFocus);
    QPalette palette = field->palette();
    // The base colour is the parent's window colour, or the default window colour when the field
    // has no parent. Passing an empty QPalette when the field is editable returns it to the
    // inherited look and drops any colours set earlier.
    palette.setColor(QPalette::Base, field->parentWidget() != nullptr
                                         ? field->parentWidget()->palette().color(QPalette::Window)
                                         : QPalette().color(QPalette::Window));
    field->setPalette(readOnly ? palette : QPalette());
}

QLabel* MakeDialogLabel(const FieldSpec& spec, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(ToQString(spec.caption), parent);
    label->setObjectName(ToQString(spec.label));
    label->setBuddy(buddy);
    return label;
}

QPushButton* MakeDialogButton(const char* name, const char* caption, QWidget* parent) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    // With auto-default off, a focused button does not take Enter; Enter goes only to the button
    // marked default.
    button->setAutoDefault(false);
    return button;
}

void SetDialogFrame(QDialog* dialog) {
    // The frame has no minimize or maximize hints and carries the fixed-size hint.
    dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
}

}  // namespace qv
