/*
 * Turns stored options into the state of a dialog and back. The constructor spreads the extension
 * list over one tick per entry of kImageExtensions, the setters change that state under its rules,
 * and options() rebuilds a list from the ticks, in table order. While classic_ is set the ticks
 * stay held but are not given back. A list with nothing ticked can still be held; refusal()
 * reports it.
 */
#include "ui/logic/options_form.h"

#include <algorithm>

namespace orlavin::ui {

namespace {

std::size_t indexOfExtension(std::string_view extension) {
    const auto& all = settings::kImageExtensions;
    return static_cast<std::size_t>(std::find(all.begin(), all.end(), extension) - all.begin());
}

}  // namespace

bool offered(settings::PageStyle style) {
    const auto& styles = settings::kPageStyles;
    return std::any_of(styles.begin(), styles.end(), [style](const settings::PageStyleName& name) {
        return name.style == style;
    });
}

OptionsForm::OptionsForm(const settings::Options& options)
    : classic_(options.imageTypes.classic), pageStyle_(options.pageStyle) {
    for (const std::string& extension : options.imageTypes.extensions) {
        const std::size_t index = indexOfExtension(extension);
        // An extension the table lacks gets the index ticked_.size() and is dropped here, so
        // options() will not return it.
        if (index < ticked_.size()) {
            ticked_[index] = true;
        }
    }
}

void OptionsForm::setClassic(bool classic) {
    classic_ = classic;
    // Ticks kept from an earlier list win; the suggestions fill in only when there are none.
    if (!classic_ && std::none_of(ticked_.begin(), ticked_.end(), [](bool t) { return t; })) {
        for (std::string_view extension : settings::kSuggestedExtensions) {
            ticked_[indexOfExtension(extension)] = true;
        }
    }
}

void OptionsForm::setTicked(std::size_t extension, bool ticked) {
    if (extension < ticked_.size() && extensionsEnabled()) {
        ticked_[extension] = ticked;
    }
}

void OptionsForm::setPageStyle(settings::PageStyle style) {
    if (offered(style)) {
        pageStyle_ = style;
    }
}

std::string_view OptionsForm::refusal() const {
    if (!classic_ && std::none_of(ticked_.begin(), ticked_.end(), [](bool t) { return t; })) {
        return kNothingTicked;
    }
    return {};
}

settings::Options OptionsForm::options() const {
    settings::Options options;
    options.imageTypes.classic = classic_;
    if (!classic_) {
        for (std::size_t i = 0; i < ticked_.size(); ++i) {
            if (ticked_[i]) {
                options.imageTypes.extensions.emplace_back(settings::kImageExtensions[i]);
            }
        }
    }
    options.pageStyle = pageStyle_;
    return options;
}

}  // namespace orlavin::ui
