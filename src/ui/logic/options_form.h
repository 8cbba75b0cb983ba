#pragma once
// What the Options dialog shows and gives back, without a window: the image
// types as the classic filter or a list of ticked extensions, and the page
// style among those the program can write.

#include <array>
#include <cstddef>
#include <string_view>

#include "settings/options.h"

namespace orlavin::ui {

// Why OK is disabled while a list has nothing ticked.
inline constexpr std::string_view kNothingTicked = "Tick at least one type, or choose Classic.";

class OptionsForm {
  public:
    explicit OptionsForm(const settings::Options& options);

    bool classic() const { return classic_; }
    // The extension boxes, in kImageExtensions order; they take clicks only with a list.
    bool ticked(std::size_t extension) const { return ticked_[extension]; }
    bool extensionsEnabled() const { return !classic_; }
    settings::PageStyle pageStyle() const { return pageStyle_; }

    // The list, started with the suggested types when nothing is ticked; or the classic
    // filter, which keeps the ticks for a switch back.
    void setClassic(bool classic);
    void setTicked(std::size_t extension, bool ticked);
    // A style the dialog does not offer is not taken.
    void setPageStyle(settings::PageStyle style);

    // Empty when the choice can be accepted; otherwise why not.
    std::string_view refusal() const;
    bool acceptable() const { return refusal().empty(); }
    // The choice as options; the page style stays as it came when no offered style was chosen.
    settings::Options options() const;

  private:
    bool classic_ = true;
    std::array<bool, settings::kImageExtensions.size()> ticked_{};
    settings::PageStyle pageStyle_;
};

// Whether the dialog offers a style: each one of settings::kPageStyles.
bool offered(settings::PageStyle style);

}  // namespace orlavin::ui
