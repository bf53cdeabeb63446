#pragma once
// A Painter for UI tests: records what is drawn and answers which colour lands on a pixel, with
// no window. Text measures as half the pixel size per ASCII character and the full size per
// wider character, one pixel size high.
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Painter.h"

namespace TestSupport {

class RecordingPainter : public Engine::Painter {
public:
    struct Triangle {
        Engine::Vec2 a, b, c;
        Engine::Color color;
        std::optional<Engine::RectPx> clip;
    };
    struct TextCall {
        std::string text;
        Engine::Vec2 topLeft;
        float size;
        Engine::Color color;
        std::optional<Engine::RectPx> clip;
    };

    RecordingPainter(int w = 1920, int h = 1080) : w_(w), h_(h) {}

    int Width() const override { return w_; }
    int Height() const override { return h_; }
    void Clear(Engine::Color) override { Reset(); }

    void Triangles(const Engine::VertexPx* v, int, const int* idx, int indexCount) override {
        for (int i = 0; i + 2 < indexCount; i += 3)
            triangles.push_back({v[idx[i]].pos, v[idx[i + 1]].pos, v[idx[i + 2]].pos, v[idx[i]].color, clip_});
    }
    void Text(const std::string& s, Engine::Vec2 topLeft, float px, Engine::Color c) override {
        texts.push_back({s, topLeft, px, c, clip_});
    }
    Engine::Vec2 MeasureText(const std::string& s, float px) override {
        float w = 0;
        for (size_t i = 0; i < s.size();) {
            unsigned char ch = static_cast<unsigned char>(s[i]);
            int n = ch < 0x80 ? 1 : (ch >> 5) == 6 ? 2 : (ch >> 4) == 14 ? 3 : 4;
            w += n == 1 ? px * 0.5f : px;
            i += size_t(n);
        }
        return {w, px};
    }
    void SetClip(const Engine::RectPx* r) override {
        if (r) clip_ = *r;
        else clip_.reset();
    }

    void Reset() {
        triangles.clear();
        texts.clear();
        clip_.reset();
    }

    // The colour of the last triangle covering p (inside its clip), or nothing.
    std::optional<Engine::Color> ColorAt(Engine::Vec2 p) const {
        std::optional<Engine::Color> out;
        for (const auto& t : triangles) {
            if (t.clip && !t.clip->Contains(p)) continue;
            if (Inside(t, p)) out = t.color;
        }
        return out;
    }
    const TextCall* FindText(const std::string& s) const {
        for (const auto& t : texts)
            if (t.text == s) return &t;
        return nullptr;
    }

    std::vector<Triangle> triangles;
    std::vector<TextCall> texts;

private:
    static float Side(Engine::Vec2 a, Engine::Vec2 b, Engine::Vec2 p) {
        return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    }
    static bool Inside(const Triangle& t, Engine::Vec2 p) {
        float d1 = Side(t.a, t.b, p), d2 = Side(t.b, t.c, p), d3 = Side(t.c, t.a, p);
        bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        return !(neg && pos);
    }
    int w_, h_;
    std::optional<Engine::RectPx> clip_;
};

}  // namespace TestSupport
