/*
 * Lays out a text in its rectangle and draws it segment by segment. Draw asks Layout for the
 * lines, and Layout calls Build only when the key of its inputs has changed. Build parses the
 * colour runs; then, for each size it tries, Tokenise cuts them into pieces and Builder measures
 * these and fills lines. Layout positions are screen pixels, y down from the box's top-left
 * corner, and Draw adds that corner's place on the screen.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Painter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

BRAWLICK_REGISTER_COMPONENT(Engine::Text, "Text");

namespace Engine {

namespace {

// A piece of text that lines may break before: a word, a run of spaces, one CJK character or a
// line break. `glue` marks a piece continuing the previous word across a colour change.
struct Piece {
    int run;
    // Byte range in the run's text, end exclusive. A piece lies within one run, so the runs must
    // stay unchanged while pieces are in use.
    size_t begin, end;
    enum Kind { Word, Space, Newline } kind;
    bool glue;
    float width = 0;
};

// Reads the length from the lead byte's top bits: 0xE4 >> 4 is 14, so 3 bytes. A stray
// continuation byte, or a sequence cut off by the end of the string, counts as one byte, so
// `length` is at least 1 and the loops over a text advance. Needs i < s.size().
uint32_t DecodeUtf8(const std::string& s, size_t i, size_t& length) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (i + size_t(n) > s.size()) n = 1;
    uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    // Each further byte adds six bits: E4 B8 AD gives 0x4, then 0x138, then 0x4E2D.
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + size_t(k)]) & 0x3F);
    length = size_t(n);
    return cp;
}

// Scripts written without spaces: a line may break between any two of their characters.
bool BreaksAnywhere(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

void Tokenise(const std::vector<TextRun>& runs, std::vector<Piece>& out) {
    out.clear();
    bool inWord = false;  // the previous piece is a word still open for glue
    for (int r = 0; r < int(runs.size()); ++r) {
        const std::string& s = runs[size_t(r)].text;
        size_t i = 0;
        while (i < s.size()) {
            size_t len;
            uint32_t cp = DecodeUtf8(s, i, len);
            if (cp == '\n') {
                out.push_back({r, i, i + len, Piece::Newline, false});
                inWord = false;
            } else if (cp == ' ' || cp == '\t') {
                // Spaces join only within one run, since a piece's byte range refers to a single
                // run's text.
                if (!out.empty() && out.back().kind == Piece::Space && out.back().run == r && out.back().end == i)
                    out.back().end = i + len;
                else out.push_back({r, i, i + len, Piece::Space, false});
                inWord = false;
            } else if (BreaksAnywhere(cp)) {
                // Closes the word as well, so a line may break between this character and a Latin
                // letter after it.
                out.push_back({r, i, i + len, Piece::Word, false});
                inWord = false;
            } else if (inWord && out.back().run == r && out.back().end == i) {
                out.back().end = i + len;
            } else {
                // With inWord still set, this is the first piece of a new run that continues the
                // last run's word: a red "re" followed by a plain "d" gives "re" and a glued "d",
                // which must not be parted.
                out.push_back({r, i, i + len, Piece::Word, inWord});
                inWord = true;
            }
            i += len;
        }
    }
}

// One layout pass at one pixel size. It holds references, so the runs and pieces must outlive it,
// and Run changes the pieces.
struct Builder {
    Painter& painter;
    const std::vector<TextRun>& runs;
    std::vector<Piece>& pieces;
    float px;
    float maxWidth;
    bool wrap;

    float Measure(int run, size_t b, size_t e) {
        if (e <= b) return 0;
        return painter.MeasureText(runs[size_t(run)].text.substr(b, e - b), px).x;
    }

    // Splits word pieces wider than a line into single characters (each may start a line).
    void SplitLongWords() {
        for (size_t i = 0; i < pieces.size(); ++i) {
            Piece p = pieces[i];
            if (p.kind != Piece::Word || p.width <= maxWidth) continue;
            const std::string& s = runs[size_t(p.run)].text;
            std::vector<Piece> chars;
            for (size_t k = p.begin; k < p.end;) {
                size_t len;
                DecodeUtf8(s, k, len);
                // Only the first character inherits the glue, so it still holds to the word part
                // before it; a line may break before any of the others.
                Piece c{p.run, k, k + len, Piece::Word, k == p.begin ? p.glue : false};
                c.width = Measure(p.run, k, k + len);
                chars.push_back(c);
                k += len;
            }
            pieces.erase(pieces.begin() + long(i));
            pieces.insert(pieces.begin() + long(i), chars.begin(), chars.end());
            // Stops on the last character put in, so the loop's ++i moves on to the piece after
            // the word.
            i += chars.size() - 1;
        }
    }

    void Run(TextLayout& out) {
        for (Piece& p : pieces) p.width = p.kind == Piece::Newline ? 0 : Measure(p.run, p.begin, p.end);
        if (wrap) SplitLongWords();
        out.lines.clear();
        out.lines.emplace_back();
        float x = 0;           // pen position on the current line, spaces included
        float inkEnd = 0;      // end of the last word on the line
        bool wrapped = false;  // the current line began because the last one was full
        // Appends to the line's last segment when the colour is the same, so a stretch of one
        // colour is drawn with one call, spaces included.
        auto place = [&](const Piece& p) {
            const TextRun& run = runs[size_t(p.run)];
            auto& segs = out.lines.back().segments;
            if (!segs.empty() && segs.back().hasColor == run.hasColor && segs.back().color == run.color) {
                segs.back().text.append(run.text, p.begin, p.end - p.begin);
                segs.back().width += p.width;
            } else {
                segs.push_back({run.text.substr(p.begin, p.end - p.begin), run.hasColor, run.color, x, p.width});
            }
            x += p.width;
        };
        auto newLine = [&](bool byWrap) {
            // The width ends at the last word, so hanging spaces do not shift centred or
            // right-aligned lines.
            out.lines.back().width = inkEnd;
            out.lines.emplace_back();
            x = inkEnd = 0;
            wrapped = byWrap;
        };
        for (size_t i = 0; i < pieces.size(); ++i) {
            const Piece& p = pieces[i];
            if (p.kind == Piece::Newline) {
                newLine(false);
                continue;
            }
            // Skipped spaces leave x at 0, so a series of them is dropped whole. After a written
            // line break `wrapped` is false and indentation stays.
            if (p.kind == Piece::Space) {
                if (!(wrapped && x == 0)) place(p);  // a wrapped line does not start with spaces
                continue;
            }
            // A word and the pieces glued to it move to the next line together.
            float group = p.width;
            // Sums the whole glued word: parts of 30 and 20 in two colours are tested as 50.
            for (size_t j = i + 1; j < pieces.size() && pieces[j].glue; ++j) group += pieces[j].width;
            // Without a word on the line yet there is no break, so an overlong group does not
            // leave an empty line behind. With maxWidth 100, x 70 and a group of 40, 110 is over
            // the limit and the word starts the next line at 0. The 0.01 absorbs rounding in the
            // summed widths.
            if (wrap && !p.glue && inkEnd > 0 && x + group > maxWidth + 0.01f) newLine(true);
            place(p);
            inkEnd = x;
        }
        // The last line is not closed by newLine, so its width is set here.
        out.lines.back().width = inkEnd;
        // Spaces after a line's last word hang past its end: drop them.
        for (auto& line : out.lines) {
            while (!line.segments.empty()) {
                auto& seg = line.segments.back();
                // Starts at or past the end of the last word, so it holds only hanging spaces. A
                // line of nothing but spaces loses its segments but still counts towards the
                // height.
                if (seg.x >= line.width) {
                    line.segments.pop_back();
                    continue;
                }
                // Words and the spaces after them share this segment: "ab" of width 20 plus two
                // spaces of width 8 has line.width 20, so the text is cut back to "ab" and the
                // width to 20.
                if (seg.x + seg.width > line.width) {
                    size_t keep = seg.text.find_last_not_of(" \t");
                    seg.text.resize(keep == std::string::npos ? 0 : keep + 1);
                    seg.width = line.width - seg.x;
                }
                break;
            }
        }
    }
};

// Reads the anchor's number as a 3 by 3 grid, row by row: 5 is column 2 and row 1, giving 1 across
// and 0.5 down. Reordering TextAnchor would move the texts.
float Fraction(TextAnchor a, bool horizontal) {
    int i = static_cast<int>(a);
    int k = horizontal ? i % 3 : i / 3;
    return float(k) * 0.5f;
}

}  // namespace

void Text::VisitFields(FieldVisitor& v) {
    Graphic::VisitFields(v);
    v("text", text);
    v("textKey", textKey);
    v("fontSize", fontSize);
    v("alignment", alignment);
    v("richText", richText);
    v("wrap", wrap);
    v("bestFit", bestFit);
    v("minSize", minSize);
    v("lineSpacing", lineSpacing);
}

void Text::Awake() { TextTable::Refresh(textKey, textResolved_, text); }

void Text::SetTextKey(const std::string& key) {
    textKey = key;
    TextTable::Refresh(textKey, textResolved_, text);
}

const TextLayout& Text::Layout(Painter& painter) {
    // Comes before the comparison, so the key is checked against the refreshed text.
    TextTable::Refresh(textKey, textResolved_, text);
    RectTransform* rect = Rect();
    Vec2 size = rect ? rect->Size() : Vec2{};
    // The root of the area scale gives one factor for both axes: 2 by 2 has determinant 4, so 2.
    // The absolute value is needed because a mapping from y up to y down has a negative
    // determinant.
    float scale = rect ? std::sqrt(std::fabs(rect->LocalToScreen().Determinant())) : 1.f;
    const Key& k = key_;
    bool same = k.painter == &painter && k.text == text && k.fontSize == fontSize && k.minSize == minSize &&
                k.lineSpacing == lineSpacing && k.width == size.x && k.height == size.y && k.scale == scale &&
                k.alignment == alignment && k.richText == richText && k.wrap == wrap && k.bestFit == bestFit;
    if (!same) {
        // Filled by position, so the order must match Key's fields. Another input to Build must
        // join the comparison above too, or an outdated layout would be kept.
        Key next{text,  fontSize,  minSize,  lineSpacing, size.x,  size.y,
                 scale, alignment, richText, wrap,        bestFit, &painter};
        Build(painter, next);
        key_ = std::move(next);
    }
    return layout_;
}

void Text::Build(Painter& painter, const Key& key) {
    std::vector<TextRun> runs;
    if (key.richText) RichText::Parse(key.text, runs);
    else runs.push_back({key.text, false, Color{}});
    std::vector<Piece> pieces;
    const float boxW = key.width * key.scale, boxH = key.height * key.scale;

    auto layoutAt = [&](float px, TextLayout& out) {
        // Cut afresh for each size, because SplitLongWords rewrites the pieces to suit the size it
        // ran at.
        Tokenise(runs, pieces);
        Builder b{painter, runs, pieces, px, boxW, key.wrap};
        b.Run(out);
        out.pixelSize = px;
        Vec2 m = painter.MeasureText("Ag", px);
        // Measured on a fixed sample, so line height does not depend on the letters in a line.
        // With px 20, a measured height of 24 and spacing 1.5 it is 36; negative spacing counts as
        // 0.
        out.lineHeight = std::max(px, m.y) * std::max(0.f, key.lineSpacing);
        out.width = 0;
        for (auto& line : out.lines) out.width = std::max(out.width, line.width);
        out.height = out.lineHeight * float(out.lines.size());
    };
    // Half a pixel of slack keeps rounding from forcing a smaller size.
    auto fits = [&](const TextLayout& l) { return l.height <= boxH + 0.5f && l.width <= boxW + 0.5f; };

    float size = std::max(0.f, key.fontSize);
    layoutAt(size * key.scale, layout_);
    if (key.bestFit && !fits(layout_)) {
        // The largest whole size in [minSize, fontSize) that fits, else minSize.
        int lo = int(std::ceil(std::max(1.f, std::min(key.minSize, size)))), hi = int(std::floor(size)) - 1;
        int best = lo;
        TextLayout trial;
        // Halving relies on smaller sizes fitting wherever a larger one does. Between 10 and 39 it
        // tries 24 first, then searches 25 to 39 if that fits, else 10 to 23.
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            layoutAt(float(mid) * key.scale, trial);
            if (fits(trial)) {
                best = mid;
                lo = mid + 1;
            } else hi = mid - 1;
        }
        size = float(best);
        // The last trial need not have been at `best`, so the chosen size is laid out once more.
        layoutAt(size * key.scale, layout_);
    }
    // Kept in canvas units, before the screen scale.
    appliedSize_ = size;
    const float fx = Fraction(key.alignment, true), fy = Fraction(key.alignment, false);
    // Negative when the text is taller than the box: 120 centred in 100 starts at -10 and spills
    // equally at both ends.
    const float top = (boxH - layout_.height) * fy;
    for (size_t i = 0; i < layout_.lines.size(); ++i) {
        auto& line = layout_.lines[i];
        line.x = (boxW - line.width) * fx;
        line.y = top + layout_.lineHeight * float(i);
    }
}

void Text::Draw(Painter& painter, float alpha) {
    RectTransform* rect = Rect();
    if (!rect || text.empty()) return;
    const TextLayout& l = Layout(painter);
    const Color base = DrawColor(alpha);
    const float ga = base.a;  // tagged colours keep their own alpha times this
    if (ga <= 0) return;
    // Local y points up, so the top-left corner is at the full height. Only this corner goes
    // through the transform; the offsets added below are already in screen pixels.
    const Vec2 topLeft = rect->CornerToScreen({0, rect->Height()});
    for (const auto& line : l.lines) {
        for (const auto& seg : line.segments) {
            if (seg.text.empty()) continue;
            Color c = base;
            // A tag replaces the graphic's own colour but not its tint, so a Selectable's pressed
            // or disabled tint still reaches tagged words.
            if (seg.hasColor)
                c = {seg.color.r * tint.r, seg.color.g * tint.g, seg.color.b * tint.b, Clamp01(seg.color.a * ga)};
            if (c.a <= 0) continue;
            // Rounds the finished sum to whole pixels, so the errors of its parts do not add up.
            Vec2 at{std::round(topLeft.x + line.x + seg.x), std::round(topLeft.y + line.y)};
            painter.Text(seg.text, at, l.pixelSize, c);
        }
    }
}

}  // namespace Engine
