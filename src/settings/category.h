#pragma once
// The five image Categories, always taken in this order, and a container with
// one value for each, indexed by Category so that no one asks "1-based or 0-based?".

#include <array>
#include <cstddef>
#include <string_view>

namespace orlavin::settings {

enum class Category { Backgrounds, Buttons, Bars, ExtraBackgrounds, AssortedImages };

inline constexpr int kCategoryCount = 5;

inline constexpr std::array<Category, kCategoryCount> kCategories = {
    Category::Backgrounds, Category::Buttons, Category::Bars, Category::ExtraBackgrounds,
    Category::AssortedImages};

// The Categories with a list and a table layout; the two background ones are always tables.
inline constexpr std::array<Category, 3> kTwoLayoutCategories = {Category::Buttons, Category::Bars,
                                                                 Category::AssortedImages};

constexpr std::size_t indexOf(Category category) {
    return static_cast<std::size_t>(category);
}

// The digit that stands for a Category in Break Areas and Style Override: '1' to '5'.
constexpr char digitOf(Category category) {
    return static_cast<char>('1' + indexOf(category));
}

// The name a person reads, as the pages and the window spell it.
constexpr std::string_view nameOf(Category category) {
    constexpr std::array<std::string_view, kCategoryCount> names = {
        "Backgrounds", "Buttons", "Bars", "Extra Backgrounds", "Assorted Images"};
    return names[indexOf(category)];
}

constexpr bool hasTwoLayouts(Category category) {
    return category == Category::Buttons || category == Category::Bars ||
           category == Category::AssortedImages;
}

// One T per Category. An aggregate, so {a, b, c, d, e} fills it in Category order.
template <typename T>
struct PerCategory {
    std::array<T, kCategoryCount> values{};

    T& operator[](Category category) { return values[indexOf(category)]; }
    const T& operator[](Category category) const { return values[indexOf(category)]; }
    auto begin() { return values.begin(); }
    auto end() { return values.end(); }
    auto begin() const { return values.begin(); }
    auto end() const { return values.end(); }
    void fill(const T& value) { values.fill(value); }
    bool operator==(const PerCategory&) const = default;
};

// Each Category whose digit a text names, as Break Areas and Style Override name them.
template <typename Categories>
constexpr PerCategory<bool> categoriesNamedIn(std::string_view digits, const Categories& which) {
    PerCategory<bool> named;
    for (Category category : which) {
        named[category] = digits.find(digitOf(category)) != std::string_view::npos;
    }
    return named;
}
constexpr PerCategory<bool> categoriesNamedIn(std::string_view digits) {
    return categoriesNamedIn(digits, kCategories);
}

}  // namespace orlavin::settings
