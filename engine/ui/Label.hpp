#pragma once
#include <string>
#include <vector>

#include "engine/ui/Graphic.hpp"

namespace pk {

// A line (or box) of text inside the widget's rectangle. With a term set, the text is the
// term's translation in the current language, "{0}", "{1}"... filled from termArgs, and it
// follows language changes by itself.
class Label : public Graphic {
public:
    enum class Align {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    std::string text;
    std::string term;
    std::vector<std::string> termArgs;
    float fontSize = 36;
    Align alignment = Align::MiddleCenter;
    bool bold = false;
    bool wrap = true;                // break lines wider than the rectangle
    Color outline = Color::Clear();  // clear = no outline
    float outlineWidth = 2;

    Label() { raycastTarget = false; }
    void SetText(std::string t);  // plain text; unbinds the term
    void SetTerm(std::string t, std::vector<std::string> args = {});
    // What is drawn now.
    const std::string& displayedText();

    void Submit(const UiDrawContext& ctx) override;

private:
    std::string shown_;
    std::string shownTerm_;
    std::vector<std::string> shownArgs_;
    unsigned revision_ = 0;
};

}  // namespace pk
