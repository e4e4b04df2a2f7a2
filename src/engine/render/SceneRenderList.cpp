// Turns a scene into the RenderList a back end draws: UI graphics of every canvas in drawing
// order, mapped to window pixels, with tint, canvas-group alpha, clipping, sliced sprites and
// labels broken into lines.
#include "engine/render/SceneRenderList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/UIDrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

constexpr float kCanvasPixelsPerUnit = 100.0f;  // sprite pixels per canvas unit at pixelsPerUnit 100

// World space of a canvas to window pixels with y down.
struct ToWindow {
  const Camera* camera;
  float height;
  Vector2 operator()(Vector3 world) const {
    const Vector3 s = camera ? camera->WorldToScreenPoint(world) : world;
    return {s.x, height - s.y};
  }
};

// Corners (top-left, top-right, bottom-right, bottom-left) of a local rectangle.
void SetCorners(RenderItem& item, const Matrix2D& m, const ToWindow& map, Rect r) {
  item.corners[0] = map(m.MultiplyPoint(Vector3(r.xMin(), r.yMax(), 0)));
  item.corners[1] = map(m.MultiplyPoint(Vector3(r.xMax(), r.yMax(), 0)));
  item.corners[2] = map(m.MultiplyPoint(Vector3(r.xMax(), r.yMin(), 0)));
  item.corners[3] = map(m.MultiplyPoint(Vector3(r.xMin(), r.yMin(), 0)));
}

// A sprite rectangle (pixels from the bottom-left) as a source region from the top-left.
Rect FromTop(const Texture& texture, Rect r) {
  return Rect(r.x, static_cast<float>(texture.height()) - r.yMax(), r.width, r.height);
}

void AddImage(std::vector<RenderItem>& out, const Image& image, RenderItem base, const Matrix2D& m, const ToWindow& map,
              Rect rect) {
  const Sprite* sprite = image.sprite.get();
  if (!sprite || !sprite->texture()) {
    SetCorners(base, m, map, rect);
    out.push_back(base);
    return;
  }
  const Texture& texture = *sprite->texture();
  base.texture = sprite->texture();
  base.textureVersion = texture.version();
  const Rect src = sprite->rect();
  if (image.type == Image::Type::Sliced && sprite->hasBorder()) {
    // Nine pieces: the corners keep their size, the edges stretch one way, the middle both.
    const float toLocal = kCanvasPixelsPerUnit / sprite->pixelsPerUnit();
    float l = sprite->borderLeft * toLocal, r = sprite->borderRight * toLocal;
    float b = sprite->borderBottom * toLocal, t = sprite->borderTop * toLocal;
    const float fitX = std::min(1.0f, rect.width / std::max(l + r, 1e-3f));
    const float fitY = std::min(1.0f, rect.height / std::max(b + t, 1e-3f));
    l *= fitX, r *= fitX, b *= fitY, t *= fitY;
    const float xs[4] = {rect.xMin(), rect.xMin() + l, rect.xMax() - r, rect.xMax()};
    const float ys[4] = {rect.yMin(), rect.yMin() + b, rect.yMax() - t, rect.yMax()};
    const float us[4] = {src.xMin(), src.xMin() + sprite->borderLeft, src.xMax() - sprite->borderRight, src.xMax()};
    const float vs[4] = {src.yMin(), src.yMin() + sprite->borderBottom, src.yMax() - sprite->borderTop, src.yMax()};
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x) {
        if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0 || us[x + 1] - us[x] <= 0 || vs[y + 1] - vs[y] <= 0)
          continue;
        RenderItem piece = base;
        piece.source = FromTop(texture, Rect::MinMaxRect(us[x], vs[y], us[x + 1], vs[y + 1]));
        SetCorners(piece, m, map, Rect::MinMaxRect(xs[x], ys[y], xs[x + 1], ys[y + 1]));
        out.push_back(piece);
      }
    return;
  }
  if (image.preserveAspect && src.width > 0 && src.height > 0 && rect.width > 0 && rect.height > 0) {
    const float aspect = src.width / src.height;
    const Vector2 c = rect.center();
    if (rect.width / rect.height > aspect)
      rect = Rect(c.x - rect.height * aspect / 2, rect.y, rect.height * aspect, rect.height);
    else
      rect = Rect(rect.x, c.y - rect.width / aspect / 2, rect.width, rect.width / aspect);
  }
  base.source = FromTop(texture, src);
  SetCorners(base, m, map, rect);
  out.push_back(base);
}

void AddText(std::vector<RenderItem>& out, const Text& text, RenderItem base, const Matrix2D& m, const ToWindow& map,
             Rect rect) {
  if (text.fontSize <= 0) return;
  base.kind = RenderItem::Kind::Text;
  base.font = text.effectiveFont();
  base.lines = text.Lines(rect.width);
  if (text.verticalOverflow == Text::VerticalWrapMode::Truncate) {
    // Lines that do not fit the rectangle are not shown (the first always is).
    const float lineHeight = base.font->LineHeight(text.fontSize) * text.lineSpacing;
    const size_t fit =
        static_cast<size_t>(std::max(1.0f, std::floor(rect.height / std::max(lineHeight, 1e-3f) + 1e-3f)));
    if (base.lines.size() > fit) base.lines.resize(fit);
  }
  if (base.lines.empty()) return;
  // The font's size on screen follows the label's vertical scale.
  const float pixelsPerUnit =
      Vector2::Distance(map(m.MultiplyPoint(Vector3(0, 0, 0))), map(m.MultiplyPoint(Vector3(0, 1, 0))));
  base.fontPixels = static_cast<int>(std::lround(text.fontSize * pixelsPerUnit));
  if (base.fontPixels <= 0) return;
  base.bold = text.bold;
  base.lineSpacing = text.lineSpacing;
  const float h = HorizontalFraction(text.alignment), v = VerticalFraction(text.alignment);
  base.hAlign = h < 0.25f   ? RenderItem::HAlign::Left
                : h < 0.75f ? RenderItem::HAlign::Center
                            : RenderItem::HAlign::Right;
  base.vAlign = v < 0.25f   ? RenderItem::VAlign::Top
                : v < 0.75f ? RenderItem::VAlign::Middle
                            : RenderItem::VAlign::Bottom;
  SetCorners(base, m, map, rect);
  out.push_back(base);
}

void SetSource(RenderItem& item, const std::shared_ptr<Sprite>& sprite) {
  if (!sprite || !sprite->texture()) return;
  item.texture = sprite->texture();
  item.textureVersion = sprite->texture()->version();
  item.source = FromTop(*sprite->texture(), sprite->rect());
}

// The cameras, sprites and particle emitters of the active part of the scene, found in one
// walk (the scene holds thousands of UI objects; three searches would cost three walks) and
// kept with the scene until its hierarchy changes.
struct WorldParts : Scene::Derived {
  uint64_t version = 0;
  bool built = false;
  std::vector<Camera*> cameras;
  std::vector<SpriteRenderer*> sprites;
  std::vector<ParticleEmitter*> emitters;
  std::vector<const Canvas*> emitterCanvases;  // the canvas each emitter draws in, or null

  const WorldParts& For(const Scene& scene) {
    if (built && version == scene.hierarchyVersion()) return *this;
    cameras.clear();
    sprites.clear();
    emitters.clear();
    emitterCanvases.clear();
    for (const GameObject* root : scene.GetRootGameObjects()) Visit(root->transform(), false);
    for (ParticleEmitter* e : emitters) emitterCanvases.push_back(Canvas::Find(e->transform()));
    version = scene.hierarchyVersion();
    built = true;
    return *this;
  }

  // Cameras and sprites are world objects; inside a canvas only emitters are looked for
  // (confetti over the UI), which keeps the walk over thousands of UI objects cheap.
  void Visit(const Transform* t, bool insideCanvas) {
    const GameObject* go = t->gameObject();
    if (!go->activeSelf()) return;
    for (int i = 1; i < go->componentCount(); ++i) {  // [0] is the transform
      Component* c = go->GetComponentAt(i);
      if (auto* emitter = ComponentCast<ParticleEmitter>(c)) {
        emitters.push_back(emitter);
        continue;
      }
      if (insideCanvas) continue;
      if (auto* camera = ComponentCast<Camera>(c))
        cameras.push_back(camera);
      else if (auto* sprite = ComponentCast<SpriteRenderer>(c))
        sprites.push_back(sprite);
      else if (ComponentCast<Canvas>(c))
        insideCanvas = true;
    }
    for (int i = 0; i < t->childCount(); ++i) Visit(t->GetChild(i), insideCanvas);
  }
};

void AddParticles(std::vector<RenderItem>& out, const ParticleEmitter& e, const ToWindow& map) {
  for (const ParticleEmitter::Particle& p : e.particles()) {
    if (p.color.a <= 0.0f) continue;
    RenderItem item;
    item.color = p.color;
    SetSource(item, e.sprite);
    const Matrix2D m = Matrix2D::TRS(p.position, p.rotation, Vector3(p.size, p.size, 1));
    SetCorners(item, m, map, Rect(-0.5f, -0.5f, 1, 1));
    out.push_back(item);
  }
}

// World sprites and particles seen by the main camera, lowest sorting order first.
void AddWorld(std::vector<RenderItem>& out, const WorldParts& parts, const Camera& camera, float height) {
  struct Entry {
    int order;
    size_t discovery;
    std::vector<RenderItem> items;
  };
  std::vector<Entry> entries;
  const ToWindow map{&camera, height};
  for (SpriteRenderer* r : parts.sprites) {
    if (!r->enabled() || !r->sprite || r->color.a <= 0.0f) continue;
    const auto c = r->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    RenderItem item;
    item.color = r->color;
    SetSource(item, r->sprite);
    Vector3 tl = c[1], tr = c[2], br = c[3], bl = c[0];
    if (r->flipX) std::swap(tl, tr), std::swap(bl, br);
    if (r->flipY) std::swap(tl, bl), std::swap(tr, br);
    item.corners[0] = map(tl);
    item.corners[1] = map(tr);
    item.corners[2] = map(br);
    item.corners[3] = map(bl);
    entries.push_back({r->sortingOrder, entries.size(), {item}});
  }
  for (size_t i = 0; i < parts.emitters.size(); ++i) {
    ParticleEmitter* e = parts.emitters[i];
    if (!e->enabled() || !e->isAlive() || parts.emitterCanvases[i]) continue;
    Entry entry{e->sortingOrder, entries.size(), {}};
    AddParticles(entry.items, *e, map);
    entries.push_back(std::move(entry));
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
  for (Entry& e : entries) out.insert(out.end(), e.items.begin(), e.items.end());
}

}  // namespace

RenderList SceneRenderList::Build(const Scene& scene, int width, int height) {
  RenderList list;
  list.width = width;
  list.height = height;
  list.background = Color::black();
  const WorldParts& parts = scene.derived<WorldParts>().For(scene);
  Camera* mainCamera = nullptr;
  for (Camera* camera : parts.cameras)
    if (camera->enabled() && (!mainCamera || camera->depth < mainCamera->depth)) mainCamera = camera;
  if (mainCamera) {
    list.background = mainCamera->backgroundColor;
    AddWorld(list.items, parts, *mainCamera, static_cast<float>(height));
  }

  for (const UIDrawItem& ui : UIDrawList::Build(scene)) {
    const Graphic* graphic = ui.graphic;
    RectTransform* rt = ui.rectTransform;
    if (!rt) continue;
    RenderItem base;
    base.color = graphic->effectiveColor();
    base.color.a *= ui.groupAlpha;
    if (base.color.a <= 0.0f) continue;
    const ToWindow map{ui.camera, static_cast<float>(height)};
    if (ui.clipped) {
      const Vector2 a = map(Vector3(ui.clipRect.xMin(), ui.clipRect.yMin(), 0));
      const Vector2 b = map(Vector3(ui.clipRect.xMax(), ui.clipRect.yMax(), 0));
      base.clipped = true;
      base.clip = Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    }
    const Matrix2D m = rt->localToWorldMatrix();
    const Rect rect = rt->rect();
    if (ui.kind == UIDrawItem::Kind::Image)
      AddImage(list.items, static_cast<const Image&>(*graphic), base, m, map, rect);
    else if (ui.kind == UIDrawItem::Kind::Text)
      AddText(list.items, static_cast<const Text&>(*graphic), base, m, map, rect);
  }
  // Particles inside a canvas (confetti over a popup) go over everything, in that canvas's
  // space.
  for (size_t i = 0; i < parts.emitters.size(); ++i) {
    ParticleEmitter* e = parts.emitters[i];
    const Canvas* canvas = parts.emitterCanvases[i];
    if (!canvas || !e->enabled() || !e->isAlive()) continue;
    AddParticles(list.items, *e, ToWindow{canvas->eventCamera(), static_cast<float>(height)});
  }
  return list;
}

}  // namespace engine
