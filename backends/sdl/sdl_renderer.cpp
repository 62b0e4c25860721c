#include "backends/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>

#include "backends/sdl/shade.h"
#include "backends/sdl/triangle_clip.h"
#include "engine/app.h"
#include "engine/log.h"
#include "engine/memory_budget.h"

namespace sdl {
namespace {

struct GlFactor {
    int gl;
    SDL_BlendFactor sdl;
};
constexpr GlFactor kGlFactors[] = {
    {0, SDL_BLENDFACTOR_ZERO},        {1, SDL_BLENDFACTOR_ONE},
    {768, SDL_BLENDFACTOR_SRC_COLOR}, {769, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR},
    {770, SDL_BLENDFACTOR_SRC_ALPHA}, {771, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA},
    {772, SDL_BLENDFACTOR_DST_ALPHA}, {773, SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA},
    {774, SDL_BLENDFACTOR_DST_COLOR}, {775, SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR},
};

struct BuiltInBlend {
    engine::BlendFunc gl;
    SDL_BlendMode mode;
};
// Looked up before any factors are translated, on both kinds of renderer. The last two pairs are
// the same product: source times destination plus nothing, or nothing plus destination times
// source.
constexpr BuiltInBlend kBuiltInBlends[] = {
    {engine::kBlendNormal, SDL_BLENDMODE_BLEND},
    {engine::kBlendAdditive, SDL_BLENDMODE_ADD},
    {{1, 0}, SDL_BLENDMODE_NONE},
    {{774, 0}, SDL_BLENDMODE_MOD},
    {{0, 768}, SDL_BLENDMODE_MOD},
};

bool glFactor(int gl, SDL_BlendFactor* out) {
    for (const GlFactor& f : kGlFactors)
        if (f.gl == gl) {
            *out = f.sdl;
            return true;
        }
    return false;
}

// A pair of factors SDL cannot blend with is drawn normally.
engine::BlendFunc blendable(engine::BlendFunc blend) {
    SDL_BlendFactor factor;
    return glFactor(blend.source, &factor) && glFactor(blend.destination, &factor)
               ? blend
               : engine::kBlendNormal;
}

Uint8 channel(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// A failed query counts as not software, which sends whole batches to SDL_RenderGeometry.
bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// Premultiplied pixels of 32 bits, their alpha in byte `alphaByte`, given back the colours they
// were saved with, rounded to the nearest; a clear texel is black.
void unpremultiply(uint8_t* pixels, size_t bytes, int alphaByte) {
    if (alphaByte < 0) return;
    for (size_t i = 0; i + 3 < bytes; i += 4) {
        const unsigned alpha = pixels[i + static_cast<size_t>(alphaByte)];
        if (alpha == 255) continue;
        for (int k = 0; k < 4; ++k) {
            if (k == alphaByte) continue;
            uint8_t& c = pixels[i + static_cast<size_t>(k)];
            c = alpha == 0 ? 0
                           : static_cast<uint8_t>(std::min(255u, (c * 255u + alpha / 2) / alpha));
        }
    }
}

// Which byte of a 32-bit pixel of `format` holds its alpha, in memory order; -1 for none.
int alphaByteOf(Uint32 format) {
    int bits = 0;
    Uint32 r, g, b, a;
    if (!SDL_PixelFormatEnumToMasks(format, &bits, &r, &g, &b, &a) || bits != 32 || !a) return -1;
    return channelByte(a);
}

// Rows converted to the texture's format a band at a time: the converted picture is never held
// whole beside the picture's own pixels.
void fillTexture(SDL_Texture* texture, Uint32 format, const std::vector<uint8_t>& rgba, int w,
                 int h, int unpremultiplyAlphaByte) {
    const int pitch = w * 4;
    if (format == SDL_PIXELFORMAT_RGBA32 && unpremultiplyAlphaByte < 0) {
        SDL_UpdateTexture(texture, nullptr, rgba.data(), pitch);
        return;
    }
    const int bandRows = std::clamp((1 << 20) / pitch, 1, h);
    std::vector<uint8_t> band(static_cast<size_t>(pitch) * static_cast<size_t>(bandRows));
    for (int y = 0; y < h; y += bandRows) {
        SDL_Rect rows{0, y, w, std::min(bandRows, h - y)};
        SDL_ConvertPixels(w, rows.h, SDL_PIXELFORMAT_RGBA32,
                          &rgba[static_cast<size_t>(y) * static_cast<size_t>(pitch)], pitch, format,
                          band.data(), pitch);
        unpremultiply(band.data(), static_cast<size_t>(pitch) * static_cast<size_t>(rows.h),
                      unpremultiplyAlphaByte);
        SDL_UpdateTexture(texture, &rows, band.data(), pitch);
    }
}

// The texture format the renderer draws fastest from, among the 32-bit RGBA layouts.
Uint32 preferredTextureFormat(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        // The renderer's own order decides: the first listed format that matches wins.
        for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
            Uint32 f = info.texture_formats[i];
            if (f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_ABGR8888 ||
                f == SDL_PIXELFORMAT_RGBA8888 || f == SDL_PIXELFORMAT_BGRA8888)
                return f;
        }
    }
    // This is the byte order the engine's pixels are already in, so textureFor's conversion then
    // changes nothing.
    return SDL_PIXELFORMAT_RGBA32;
}

}  // namespace

SDL_BlendMode blendModeFor(engine::BlendFunc blend, bool softwareRenderer) {
    if (softwareRenderer) {
        // The software renderer knows only its built-in modes, for colours as saved: keep "adds
        // light" apart.
        for (const BuiltInBlend& b : kBuiltInBlends)
            if (b.gl == blend) return b.mode;
        return blend.destination == 1 ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    }
    // Pictures come premultiplied.
    const engine::BlendFunc factors = engine::premultipliedBlend(blendable(blend)).factors;
    SDL_BlendFactor src = SDL_BLENDFACTOR_ONE, dst = SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    glFactor(factors.source, &src);
    glFactor(factors.destination, &dst);
    return SDL_ComposeCustomBlendMode(src, dst, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Finish finish, SDL_Surface* target)
    : renderer_(renderer),
      finish_(finish),
      software_(isSoftware(renderer)),
      target_(target),
      textureFormat_(preferredTextureFormat(renderer)),
      textures_([](CachedTexture& t) { SDL_DestroyTexture(t.texture); }),
      prescaled_(renderer, textureFormat_) {}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::beginFrame() {
    textures_.releaseGone();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) {
        targetWidth_ = static_cast<float>(w);
        targetHeight_ = static_cast<float>(h);
    }
    // A frame drawn to be kept (a screenshot) draws every picture from its own texels: the scaled
    // copies, made from the second frame a picture is drawn at a size, blend its see-through
    // texels a shade apart, and a picture taken of the game must not depend on the frames drawn
    // before it (a window draws every frame, a headless run only those it keeps).
    keeping_ = captureWanted_;
    if (software_ && !keeping_) prescaled_.beginFrame(w, h);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

SdlRenderer::CachedTexture* SdlRenderer::textureFor(const engine::Image& image) {
    if (CachedTexture* known = textures_.find(image)) return known;
    const std::vector<uint8_t>& rgba = image.pixels();
    int w = image.width(), h = image.height();
    if (rgba.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4) return nullptr;
    // The pixels stay until there is room for the texture; it is tried again when next drawn.
    engine::Reservation cost =
        engine::Reservation::take(engine::MemoryUse::Textures, image.bytes());
    if (!cost) {
        engine::memoryBudget().sayNoRoom(image.file(), "its texture", image.bytes());
        return nullptr;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, textureFormat_, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) {
        engine::log("renderer: cannot make a texture for %s: %s", image.file().c_str(),
                    SDL_GetError());
        return nullptr;
    }
    fillTexture(texture, textureFormat_, rgba, w, h, software_ ? alphaByteOf(textureFormat_) : -1);
    if (!software_) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return &textures_.keep(image, {texture, SDL_BLENDMODE_INVALID}, std::move(cost));
}

void SdlRenderer::drawTriangles(const engine::Image* image, const engine::Vertex* vertices,
                                int vertexCount, const int* indices, int indexCount,
                                engine::BlendFunc blend) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    SDL_Texture* texture = nullptr;
    SDL_BlendMode mode = blendModeFor(blend, software_);
    // Colours as saved where the renderer blends them so, else premultiplied as the pictures.
    colours_ =
        software_ ? engine::PremultipliedBlend{} : engine::premultipliedBlend(blendable(blend));
    if (image) {
        if (image->empty()) return;
        CachedTexture* cached = textureFor(*image);
        if (!cached) return;
        texture = cached->texture;
        if (cached->blend != mode) {
            if (SDL_SetTextureBlendMode(texture, mode) != 0)
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            cached->blend = mode;
        }
    } else if (SDL_SetRenderDrawBlendMode(renderer_, mode) != 0) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    if (software_)
        drawAsRectangles(image, texture, mode, vertices, vertexCount, indices, indexCount);
    else
        drawGeometry(texture, vertices, vertexCount, indices, indexCount);
}

void SdlRenderer::drawGeometry(SDL_Texture* texture, const engine::Vertex* vertices,
                               int vertexCount, const int* indices, int indexCount) {
    if (indexCount <= 0) return;
    vertices_.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const engine::Vertex& v = vertices[i];
        const engine::Color4F c = engine::premultipliedColour(v.color, colours_);
        vertices_[i] = {{v.position.x, v.position.y},
                        {channel(c.r), channel(c.g), channel(c.b), channel(c.a)},
                        {v.uv.x, v.uv.y}};
    }
    if (!software_) {
        // SDL refuses a whole call for one triangle that names a vertex it does not have: that
        // triangle alone is left out, as everywhere.
        const int* known = indices;
        auto unknown = [&](int i) { return i < 0 || i >= vertexCount; };
        if (std::any_of(indices, indices + indexCount, unknown)) {
            clippedIndices_.clear();
            for (int t = 0; t + 3 <= indexCount; t += 3)
                if (std::none_of(indices + t, indices + t + 3, unknown))
                    clippedIndices_.insert(clippedIndices_.end(), indices + t, indices + t + 3);
            known = clippedIndices_.data();
            indexCount = static_cast<int>(clippedIndices_.size());
        }
        SDL_RenderGeometry(renderer_, texture, vertices_.data(), vertexCount, known, indexCount);
        return;
    }
    TriangleTarget target{targetWidth_, targetHeight_, 0, 0};
    if (texture)
        SDL_QueryTexture(texture, nullptr, nullptr, &target.textureWidth, &target.textureHeight);
    clippedVertices_.clear();
    clippedIndices_.clear();
    fitTrianglesToTarget(vertices_.data(), vertexCount, indices, indexCount, target,
                         clippedVertices_, clippedIndices_);
    if (clippedIndices_.empty()) return;
    SDL_RenderGeometry(renderer_, texture, clippedVertices_.data(),
                       static_cast<int>(clippedVertices_.size()), clippedIndices_.data(),
                       static_cast<int>(clippedIndices_.size()));
}

void SdlRenderer::drawAsRectangles(const engine::Image* image, SDL_Texture* texture,
                                   SDL_BlendMode mode, const engine::Vertex* vertices,
                                   int vertexCount, const int* indices, int indexCount) {
    // Quads that are rectangles become copies; the rest keeps its order as triangles.
    int pendingFrom = 0;
    int i = 0;
    for (; i + 6 <= indexCount; i += 6) {
        int first = 0;
        if (!isQuadPattern(indices + i, vertexCount, &first)) continue;
        std::optional<RectQuad> quad = asRectQuad(vertices + first);
        if (!quad) continue;
        drawGeometry(texture, vertices, vertexCount, indices + pendingFrom, i - pendingFrom);
        pendingFrom = i + 6;
        if (image)
            copyRectangle(*image, texture, *quad, vertexCount == 4);
        else
            fillRectangle(*quad, mode);
    }
    drawGeometry(texture, vertices, vertexCount, indices + pendingFrom, indexCount - pendingFrom);
}

void SdlRenderer::copyRectangle(const engine::Image& image, SDL_Texture* texture, const RectQuad& q,
                                bool alone) {
    auto px = [](float uv, int side) { return static_cast<int>(std::lround(uv * side)); };
    SDL_Rect src{px(q.u0, image.width()), px(q.v0, image.height()), 0, 0};
    src.w = px(q.u1, image.width()) - src.x;
    src.h = px(q.v1, image.height()) - src.y;
    if (src.w <= 0 || src.h <= 0 || q.color.a == 0) return;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &mode);
    // An opaque picture drawn upright, untinted and at full opacity replaces what lies under it:
    // copied with no blending, SDL scales it faster than it blends even a copy of the same size,
    // so it needs no scaled copy.
    const SDL_Color c = q.color;
    if (mode == SDL_BLENDMODE_BLEND && q.angle == 0.0 && q.flip == SDL_FLIP_NONE &&
        (c.r & c.g & c.b & c.a) == 255 && image.look().opaque) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopyF(renderer_, texture, &src, &q.dst);
        SDL_SetTextureBlendMode(texture, mode);
        return;
    }
    // SDL draws whole pixels, the size cut down to one: a picture already that size is copied
    // as it is.
    int w = static_cast<int>(q.dst.w), h = static_cast<int>(q.dst.h);
    if (alone && !keeping_ && (w != src.w || h != src.h) && w > 0 && h > 0) {
        if (SDL_Texture* scaled = prescaled_.find(image.id(), texture, src, w, h, mode)) {
            texture = scaled;
            src = {0, 0, w, h};
        }
    }
    SDL_SetTextureColorMod(texture, q.color.r, q.color.g, q.color.b);
    SDL_SetTextureAlphaMod(texture, q.color.a);
    if (q.angle == 0.0 && q.flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(renderer_, texture, &src, &q.dst);
    else
        SDL_RenderCopyExF(renderer_, texture, &src, &q.dst, q.angle, nullptr, q.flip);
    // Triangles of the same picture carry their colour in their corners.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

void SdlRenderer::fillRectangle(const RectQuad& q, SDL_BlendMode mode) {
    if (q.angle != 0.0 && std::fmod(std::fabs(q.angle), 180.0) != 0.0) {
        // A turned flat rectangle: as its two triangles.
        engine::Vertex v[4];
        float c = static_cast<float>(std::cos(q.angle * M_PI / 180.0));
        float s = static_cast<float>(std::sin(q.angle * M_PI / 180.0));
        engine::Vec2 centre{q.dst.x + q.dst.w / 2, q.dst.y + q.dst.h / 2};
        const engine::Vec2 corner[4] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
        engine::Color4F colour{q.color.r / 255.0f, q.color.g / 255.0f, q.color.b / 255.0f,
                               q.color.a / 255.0f};
        for (int i = 0; i < 4; ++i) {
            float x = corner[i].x * q.dst.w / 2, y = corner[i].y * q.dst.h / 2;
            v[i] = {{centre.x + x * c - y * s, centre.y + x * s + y * c}, {0, 0}, colour};
        }
        int idx[6];
        engine::quadIndices(0, idx);
        drawGeometry(nullptr, v, 4, idx, 6);
        return;
    }
    if (mode == SDL_BLENDMODE_BLEND) {
        if (q.color.a == 0) return;
        // The whole pixels SDL's fill would take: its corner and size cut down, at least one.
        SDL_Rect area{static_cast<int>(q.dst.x), static_cast<int>(q.dst.y),
                      std::max(static_cast<int>(q.dst.w), 1),
                      std::max(static_cast<int>(q.dst.h), 1)};
        if (SDL_Surface* surface = drawnSurface())
            if (shadeRectangle(surface, area, q.color)) return;
    }
    SDL_SetRenderDrawColor(renderer_, q.color.r, q.color.g, q.color.b, q.color.a);
    SDL_RenderFillRectF(renderer_, &q.dst);
}

SDL_Surface* SdlRenderer::drawnSurface() {
    if (!software_ || SDL_GetRenderTarget(renderer_)) return nullptr;
    SDL_Surface* surface = target_;
    if (!surface)
        if (SDL_Window* window = SDL_RenderGetWindow(renderer_))
            surface = SDL_GetWindowSurface(window);
    // What was queued before is drawn first.
    if (!surface || SDL_RenderFlush(renderer_) != 0) return nullptr;
    return surface;
}

void SdlRenderer::endFrame() {
    // The pixels are read before presenting, because the back buffer's content is undefined
    // afterwards. The wish is cleared even if reading fails, which leaves no capture.
    if (captureWanted_) {
        capture_ = readPixels(renderer_);
        captureWanted_ = false;
    }
    if (finish_ == Finish::Present)
        SDL_RenderPresent(renderer_);
    else
        SDL_RenderFlush(renderer_);
}

std::optional<FrameCapture> SdlRenderer::takeCapture() {
    std::optional<FrameCapture> out;
    // Swapping empties capture_, so a capture is handed out once; moving from it would leave it
    // still holding a value.
    out.swap(capture_);
    return out;
}

std::optional<FrameCapture> readPixels(SDL_Renderer* renderer) {
    FrameCapture capture;
    if (SDL_GetRendererOutputSize(renderer, &capture.width, &capture.height) != 0 ||
        capture.width <= 0 || capture.height <= 0)
        return std::nullopt;
    // Four bytes a pixel with no padding between rows: 1280 by 720 takes 3,686,400 bytes.
    capture.rgba.resize(static_cast<size_t>(capture.width) * static_cast<size_t>(capture.height) *
                        4);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, capture.rgba.data(),
                             capture.width * 4) != 0) {
        engine::log("renderer: cannot read the frame back: %s", SDL_GetError());
        return std::nullopt;
    }
    // A frame on screen is opaque whatever the target kept in its alpha channel.
    for (size_t i = 3; i < capture.rgba.size(); i += 4)
        capture.rgba[i] = 255;
    return capture;
}

}  // namespace sdl
