/*
 * Turns a text widget's state into a draw item. The string is either plain text or the translation
 * of a term. A translation is cached and rebuilt only when the term, its arguments or the
 * localisation revision differ from those it was built with. Submit asks for the string whenever
 * it runs, so a language switch reaches the label without any notification.
 */
#include "engine/ui/Label.hpp"

#include "engine/ui/Localization.hpp"

PK_ENUM_NAMES(pk::Label::Align, {{"UpperLeft", pk::Label::Align::UpperLeft},
                                 {"UpperCenter", pk::Label::Align::UpperCenter},
                                 {"UpperRight", pk::Label::Align::UpperRight},
                                 {"MiddleLeft", pk::Label::Align::MiddleLeft},
                                 {"MiddleCenter", pk::Label::Align::MiddleCenter},
                                 {"MiddleRight", pk::Label::Align::MiddleRight},
                                 {"LowerLeft", pk::Label::Align::LowerLeft},
                                 {"LowerCenter", pk::Label::Align::LowerCenter},
                                 {"LowerRight", pk::Label::Align::LowerRight}});

namespace pk {

void Label::SetText(std::string t) {
    // displayedText prefers a non-empty term, so text set without this clearing would stay hidden.
    term.clear();
    termArgs.clear();
    text = std::move(t);
}

void Label::SetTerm(std::string t, std::vector<std::string> args) {
    term = std::move(t);
    termArgs = std::move(args);
}

const std::string& Label::displayedText() {
    if (term.empty()) return text;
    // Comparing the arguments as well as the term lets code assign term or termArgs directly,
    // without going through SetTerm.
    if (term != shownTerm_ || termArgs != shownArgs_ || revision_ != Localization::revision()) {
        shown_ = Localization::Format(term, termArgs);
        shownTerm_ = term;
        shownArgs_ = termArgs;
        revision_ = Localization::revision();
    }
    return shown_;
}

void Label::Submit(const UiDrawContext& ctx) {
    const std::string& s = displayedText();
    if (s.empty()) return;
    DrawItem* item = BeginItem(ctx, DrawItem::Kind::Text, ctx.rect.center());
    if (!item) return;
    // Relies on Align listing its values row by row, three to a row: LowerCenter is 7, so 7 % 3 =
    // 1 picks the middle column and 7 / 3 = 2 the bottom row.
    int a = static_cast<int>(alignment);
    item->text = s;
    item->fontSize = fontSize;
    item->boxSize = ctx.rect.size();
    item->alignH = a % 3;
    item->alignV = a / 3;
    item->bold = bold;
    item->wrap = wrap;
    item->outline = outline;
    item->outlineWidth = outlineWidth;
    item->outline.a *= ctx.alpha * stateTint().a * shownAlpha();
}

PK_REGISTER_COMPONENT(Label, [](TypeBuilder<Label>& t) {
    t.Field("text", &Label::text);
    t.Field("term", &Label::term);
    t.Field("termArgs", &Label::termArgs);
    t.Field("fontSize", &Label::fontSize);
    t.Field("color", &Label::color);
    t.Field("alignment", &Label::alignment);
    t.Field("bold", &Label::bold);
    t.Field("wrap", &Label::wrap);
    t.Field("outline", &Label::outline);
    t.Field("outlineWidth", &Label::outlineWidth);
    t.Field("raycastTarget", &Label::raycastTarget);
});

}  // namespace pk
