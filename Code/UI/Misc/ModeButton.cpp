/*
 * Swaps the colours of a label and its background as the pointer enters and leaves, taking the
 * label colours from the shared catalog.
 */
#include "Code/UI/Misc/ModeButton.h"

#include "Code/Data/Catalog.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"

namespace Code::UI {

namespace {
// Takes a pointer to a Colors member, so one helper serves both states; the fallback applies when
// no catalog is available.
Engine::Color CatalogColor(Engine::Color Colors::*which, Engine::Color fallback) {
    const Catalog* c = Catalog::Shared();
    return c ? c->Colors.*which : fallback;
}
}  // namespace

void ModeButton::VisitFields(Engine::FieldVisitor& v) {
    v("Image", Image);
    v("Text", Text);
    v("Grey", Grey);
}

void ModeButton::OnPointerEnter(Engine::PointerEventData&) {
    if (Image) Image->color = Grey;
    if (Text) Text->color = CatalogColor(&Colors::Green, {0, 1, 0, 1});
}

void ModeButton::OnPointerExit(Engine::PointerEventData&) {
    // Leaving sets fixed colours, so authored ones are not restored.
    if (Image) Image->color = {0, 0, 0, 0};
    if (Text) Text->color = CatalogColor(&Colors::White, {1, 1, 1, 1});
}

BRAWLICK_REGISTER_COMPONENT(ModeButton, "ModeButton");

}  // namespace Code::UI
