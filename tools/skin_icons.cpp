// Draws every skin's picture (the same one the shops and the finish popup show, drawn from the
// skin's own template) in a grid with its id, so the catalog can be judged by eye:
//   skin_icons OUT.png [WIDTH HEIGHT]
// Runs offscreen; nothing is written but OUT.png (the data folder is a scratch one).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Code/Data/Catalog.h"
#include "Code/UI/Misc/SkinIcon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlPainter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace Engine;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.png [WIDTH HEIGHT]\n", argv[0]);
        return 2;
    }
    // The size is read only when both numbers are given; a lone WIDTH is ignored and the picture
    // stays 1280 by 720.
    const int w = argc > 3 ? std::atoi(argv[2]) : 1280, h = argc > 3 ? std::atoi(argv[3]) : 720;
    const auto data = std::filesystem::temp_directory_path() / "brawlick-skin-icons";
    std::filesystem::create_directories(data);
    Paths::SetDataDir(data);
    std::string error;
    const auto catalog = Code::Catalog::Load(Paths::AssetDir() / "catalog", Paths::TemplateExists, error);
    if (!catalog) {
        std::fprintf(stderr, "skin_icons: %s\n", error.c_str());
        return 1;
    }
    Screen::Set(w, h);
    Scene& scene = Runtime::Instance().CurrentScene();
    GameObject* root = scene.CreateGameObject("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    root->AddComponent<Image>()->color = {0.12f, 0.16f, 0.24f, 1};
    root->GetComponent<RectTransform>()->anchorMin = {0, 0};
    root->GetComponent<RectTransform>()->anchorMax = {1, 1};
    // Rounds up so that a part-filled last row still gets its space: 30 skins give (30 + 11) / 12
    // = 3 rows.
    const int columns = 12, rows = (catalog->Skins.Count() + columns - 1) / columns;
    // The grid is laid out in 1920 by 1080 units whatever w and h are. With three rows a cell is
    // 160 by 360.
    const Vec2 cell{1920.f / columns, 1080.f / rows};
    int drawn = 0;
    for (const Code::SkinEntry& skin : catalog->Skins) {
        // The cell follows from the id, not from the order in the catalog: id 25 lands in column
        // 1, row 2. The ids have to run from 0 to the count less one to fill the grid exactly; a
        // gap leaves a hole and pushes the highest ids below the last row.
        const int col = skin.ID % columns, row = skin.ID / columns;
        GameObject* slot = scene.CreateGameObject("Skin" + std::to_string(skin.ID));
        slot->transform.SetParent(&root->transform, false);
        auto* rect = slot->AddComponent<RectTransform>();
        // Anchor and pivot both sit at the top left, so rows go down through negative y: id 25 in
        // a three-row grid is placed at (160, -720).
        rect->anchorMin = rect->anchorMax = {0, 1};
        rect->pivot = {0, 1};
        rect->anchoredPosition = {col * cell.x, -row * cell.y};
        // The icon takes the upper four fifths of the cell and leaves the rest for the id.
        rect->sizeDelta = {cell.x, cell.y * 0.8f};
        auto* icon = slot->AddComponent<Code::UI::SkinIcon>();
        // The result is added to the count, which the exit code later compares with the number of
        // skins.
        drawn += icon->SetTemplate(skin.Sprite);
        GameObject* label = scene.CreateGameObject("Id");
        label->transform.SetParent(&slot->transform, false);
        auto* labelRect = label->AddComponent<RectTransform>();
        // The anchors span the slot's bottom edge and the pivot is at the label's top, so the
        // label hangs below the icon in the remaining fifth. A width delta of 0 keeps it as wide
        // as the slot.
        labelRect->anchorMin = {0, 0};
        labelRect->anchorMax = {1, 0};
        labelRect->pivot = {0.5f, 1};
        labelRect->sizeDelta = {0, cell.y * 0.2f};
        auto* text = label->AddComponent<Text>();
        text->text = std::to_string(skin.ID);
        text->fontSize = 26;
        text->alignment = TextAnchor::MiddleCenter;
    }
    Runtime::Instance().Tick(1.0 / 60);
    auto painter = SdlPainter::CreateOffscreen(w, h);
    if (!painter) return 1;
    RenderSystem::Render(*painter);
    if (!painter->SavePng(argv[1])) return 1;
    std::printf("%s: %d of %d skins drawn\n", argv[1], drawn, catalog->Skins.Count());
    // The PNG is already saved by now, so a run that fails here for a missing icon still leaves a
    // picture to look at.
    return drawn == catalog->Skins.Count() ? 0 : 1;
}
