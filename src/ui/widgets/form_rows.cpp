/*
 * Applies a form's table to a window: setUpForm() sets its name, title, fixed size and place, and
 * chainTabOrder() links its children for the Tab key, so it must run after they are made.
 */
#include "ui/widgets/form_rows.h"

#include <stdexcept>
#include <vector>

namespace orlavin::widgets {

void setUpForm(QWidget* window, const ui::Form& form) {
    window->setObjectName(qText(form.name));
    window->setWindowTitle(qText(form.title));
    window->setFixedSize(px(form.width), px(form.height));
    if (form.left != ui::kCentredOnOwner) {
        window->move(px(form.left), px(form.top));
    }
    keepUnminimised(window);
}

void chainTabOrder(QWidget* window, const ui::Form& form) {
    std::vector<QWidget*> order;
    for (const ui::ControlRow* row : ui::tabOrder(form)) {
        auto* widget = window->findChild<QWidget*>(qText(row->name));
        if (!widget) {
            // A tab stop of the table the window never made: a fault of the program.
            throw std::logic_error("window " + form.name + " has no control " + row->name);
        }
        order.push_back(widget);
    }
    // Stops a, b, c give the links a to b and b to c; fewer than two give none.
    for (size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
}

}  // namespace orlavin::widgets
