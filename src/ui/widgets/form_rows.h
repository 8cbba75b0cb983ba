#pragma once
// Builds Qt widgets from the rows of the window's forms: each control's name,
// place, size and caption, and each form's tab order.

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QString>
#include <type_traits>

#include "ui/logic/forms.h"
#include "ui/widgets/twips.h"

namespace orlavin::widgets {

inline QString qText(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QRect twipsRect(const ui::ControlRow& row) {
    return twipsRect(row.left, row.top, row.width, row.height);
}

// Names the widget and places it as its row says, within its parent.
inline void place(QWidget* widget, const ui::ControlRow& row) {
    widget->setObjectName(qText(row.name));
    widget->setGeometry(twipsRect(row));
}

// Makes the form's control `name` in `parent`, named, placed and captioned.
template <typename Widget>
Widget* makeControl(QWidget* parent, const ui::Form& form, std::string_view name) {
    const ui::ControlRow& row = ui::control(form, name);
    auto* widget = new Widget(parent);
    place(widget, row);
    if constexpr (std::is_base_of_v<QGroupBox, Widget>) {
        widget->setTitle(qText(row.caption));
    } else if constexpr (std::is_base_of_v<QAbstractButton, Widget> ||
                         std::is_base_of_v<QLabel, Widget>) {
        widget->setText(qText(row.caption));
    }
    return widget;
}

// Names the window and gives it its form's title, size and place on the screen.
void setUpForm(QWidget* window, const ui::Form& form);

// Chains the form's tab stops among the window's children in the form's order.
void chainTabOrder(QWidget* window, const ui::Form& form);

}  // namespace orlavin::widgets
