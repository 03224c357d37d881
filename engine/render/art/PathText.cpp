/*
 * Parses path text in the style of SVG into a list of drawing commands with absolute coordinates.
 * ParsePathText loops over command letters and pulls the numbers each one needs from PathScanner,
 * tracking the current point and the sub-path's start to resolve relative forms. Malformed text
 * ends the parse with std::invalid_argument, and scanner errors name the character position.
 */
#include <cctype>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/render/art/RecipeParser.hpp"

namespace pk {

namespace {

// A forward-only cursor over the text. It holds a view, so the text must outlive the scanner.
class PathScanner {
public:
    explicit PathScanner(std::string_view t) : text_(t) {}

    void SkipSeparators() {
        while (pos_ < text_.size() && (std::isspace(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == ','))
            ++pos_;
    }
    bool AtEnd() {
        SkipSeparators();
        return pos_ >= text_.size();
    }
    // Tells a repeated coordinate set from a new command letter, without consuming either.
    bool NextIsNumber() {
        SkipSeparators();
        if (pos_ >= text_.size()) return false;
        char c = text_[pos_];
        return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.';
    }
    char Command() {
        SkipSeparators();
        // Reads without a bounds check, so AtEnd must have returned false just before.
        char c = text_[pos_];
        if (!std::isalpha(static_cast<unsigned char>(c))) Fail("expected a command letter");
        ++pos_;
        return c;
    }
    float Number() {
        if (!NextIsNumber()) Fail("expected a number");
        // strtof needs a terminated string, which a view does not promise, so a short piece is
        // copied. Parsing stops where the number does: "10-5" reads as 10 and then -5 with no
        // separator.
        std::string buf(text_.substr(pos_, 32));
        char* endp = nullptr;
        float v = std::strtof(buf.c_str(), &endp);
        if (endp == buf.c_str()) Fail("expected a number");
        pos_ += static_cast<size_t>(endp - buf.c_str());
        return v;
    }
    Vec2 Point() {
        float x = Number();
        float y = Number();
        return {x, y};
    }
    [[noreturn]] void Fail(const std::string& what) const {
        throw std::invalid_argument(what + " at character " + std::to_string(pos_));
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

}  // namespace

std::vector<PathCommand> ParsePathText(std::string_view text) {
    PathScanner s(text);
    std::vector<PathCommand> out;
    Vec2 cur, subStart;
    bool started = false;
    while (!s.AtEnd()) {
        char cmd = s.Command();
        bool rel = std::islower(static_cast<unsigned char>(cmd));
        char up = static_cast<char>(std::toupper(static_cast<unsigned char>(cmd)));
        if (up != 'M' && !started) s.Fail("path must start with M");
        // Lower-case commands are offsets from cur. It is updated only after a whole set is read,
        // so a curve's control points and end point all count from the curve's start.
        auto abs = [&](Vec2 p) { return rel ? cur + p : p; };
        bool first = true;
        // A command letter may carry several coordinate sets; Z carries none.
        do {
            PathCommand pc;
            switch (up) {
                case 'M':
                    // Further pairs after a move are lines: "M0 0 10 0 10 10" gives one Move and
                    // two Lines.
                    pc.kind = first ? PathCommand::Kind::Move : PathCommand::Kind::Line;
                    pc.p[0] = abs(s.Point());
                    if (first) subStart = pc.p[0];
                    cur = pc.p[0];
                    started = true;
                    break;
                case 'L':
                    pc.kind = PathCommand::Kind::Line;
                    pc.p[0] = abs(s.Point());
                    cur = pc.p[0];
                    break;
                case 'H': {
                    float v = s.Number();
                    pc.kind = PathCommand::Kind::Line;
                    // Horizontal and vertical commands carry one number and are stored as plain
                    // lines, the other coordinate being kept from cur.
                    pc.p[0] = {rel ? cur.x + v : v, cur.y};
                    cur = pc.p[0];
                    break;
                }
                case 'V': {
                    float v = s.Number();
                    pc.kind = PathCommand::Kind::Line;
                    pc.p[0] = {cur.x, rel ? cur.y + v : v};
                    cur = pc.p[0];
                    break;
                }
                case 'Q':
                    pc.kind = PathCommand::Kind::Quad;
                    pc.p[0] = abs(s.Point());
                    pc.p[1] = abs(s.Point());
                    cur = pc.p[1];
                    break;
                case 'C':
                    pc.kind = PathCommand::Kind::Cubic;
                    pc.p[0] = abs(s.Point());
                    pc.p[1] = abs(s.Point());
                    pc.p[2] = abs(s.Point());
                    cur = pc.p[2];
                    break;
                case 'Z':
                    pc.kind = PathCommand::Kind::Close;
                    // A relative command after Z counts from the sub-path's start, which is also
                    // where AppendPath puts its pen on a close.
                    cur = subStart;
                    break;
                default:
                    s.Fail(std::string("unknown command '") + cmd + "'");
            }
            out.push_back(pc);
            first = false;
        } while (up != 'Z' && s.NextIsNumber());
    }
    // Reached with no commands only when the text is empty or holds nothing but separators.
    if (out.empty()) throw std::invalid_argument("empty path");
    return out;
}

}  // namespace pk
