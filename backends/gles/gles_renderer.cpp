#include "backends/gles/gles_renderer.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <unordered_set>
#include <vector>

#include "backends/gles/clear_texels.h"
#include "engine/log.h"
#include "engine/memory_budget.h"
#include "engine/premultiplied.h"

namespace gles {
namespace {

// Attribute slots, bound before linking so both programs read the same vertex layout.
constexpr GLuint kPosition = 0, kUv = 1, kColour = 2;

// Indices are 16-bit in OpenGL ES 2, so a batch holds at most this many vertices.
constexpr size_t kMostBatchVertices = std::numeric_limits<uint16_t>::max() + size_t{1};

// Pixels (y down) to clip space (y up), scaled by a uniform so one program fits every target.
constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_colour;
uniform vec2 u_scale;
varying vec2 v_uv;
varying vec4 v_colour;
void main() {
    gl_Position = vec4(a_position * u_scale + vec2(-1.0, 1.0), 0.0, 1.0);
    v_uv = a_uv;
    v_colour = a_colour;
}
)";

// Large pictures need more than mediump to address single texels.
constexpr const char* kPrecision = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
)";

constexpr const char* kTexturedShader = R"(
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_colour;
void main() {
    gl_FragColor = texture2D(u_texture, v_uv) * v_colour;
}
)";

// Pictures whose every corner is white and opaque, the most of a frame: the same as above with
// nothing to multiply, and one value less for the GPU to carry to every pixel.
constexpr const char* kUntintedShader = R"(
uniform sampler2D u_texture;
varying vec2 v_uv;
void main() {
    gl_FragColor = texture2D(u_texture, v_uv);
}
)";

constexpr const char* kFlatShader = R"(
varying vec2 v_uv;
varying vec4 v_colour;
void main() {
    gl_FragColor = v_colour;
}
)";

// clang-format off
// The factors OpenGL ES 2 blends with; "source alpha saturate" only as a source.
struct Factor { int gl; bool sourceOnly; };
constexpr Factor kFactors[] = {
    {GL_ZERO, false},
    {GL_ONE, false},
    {GL_SRC_COLOR, false},
    {GL_ONE_MINUS_SRC_COLOR, false},
    {GL_SRC_ALPHA, false},
    {GL_ONE_MINUS_SRC_ALPHA, false},
    {GL_DST_ALPHA, false},
    {GL_ONE_MINUS_DST_ALPHA, false},
    {GL_DST_COLOR, false},
    {GL_ONE_MINUS_DST_COLOR, false},
    {GL_SRC_ALPHA_SATURATE, true},
};
// clang-format on

bool isFactor(int gl, bool asSource) {
    for (const Factor& f : kFactors)
        if (f.gl == gl) return asSource || !f.sourceOnly;
    return false;
}

uint8_t channel(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<size_t>(std::max(length, 1)), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    return text;
}

GLuint compile(GLenum kind, const std::string& source, std::string* error) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    if (error) *error = "a shader does not compile: " + infoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

GLuint link(const char* fragmentSource, std::string* error) {
    GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader, error);
    if (!vertex) return 0;
    GLuint fragment = compile(GL_FRAGMENT_SHADER, std::string(kPrecision) + fragmentSource, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glBindAttribLocation(program, kPosition, "a_position");
    glBindAttribLocation(program, kUv, "a_uv");
    glBindAttribLocation(program, kColour, "a_colour");
    glLinkProgram(program);
    // The program keeps what it needs; the shaders go when it does.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return program;
    if (error) *error = "the shaders do not link: " + infoLog(program, true);
    glDeleteProgram(program);
    return 0;
}

// Whether a triangle names only vertices the call has.
bool isKnownTriangle(const int* corner, int vertexCount) {
    for (int k = 0; k < 3; ++k)
        if (corner[k] < 0 || corner[k] >= vertexCount) return false;
    return true;
}

// A call with more vertices than one draw can index, as pieces that each can: its triangles in
// order, each piece holding only the vertices its own triangles name. A triangle that names a
// vertex the call does not have is left out, as a call of any size leaves it out.
template <class DrawPiece>
void drawInPieces(const engine::Vertex* vertices, int vertexCount, const int* indices,
                  int indexCount, DrawPiece draw) {
    std::vector<int> slot(static_cast<size_t>(vertexCount), -1);  // in the piece, of each vertex
    std::vector<int> taken;  // the call's vertices in the piece, in its order
    std::vector<engine::Vertex> pieceVertices;
    std::vector<int> pieceIndices;
    auto drawPiece = [&] {
        if (!pieceIndices.empty())
            draw(pieceVertices.data(), static_cast<int>(pieceVertices.size()), pieceIndices.data(),
                 static_cast<int>(pieceIndices.size()));
        for (int v : taken)
            slot[static_cast<size_t>(v)] = -1;
        taken.clear();
        pieceVertices.clear();
        pieceIndices.clear();
    };
    for (int t = 0; t + 3 <= indexCount; t += 3) {
        const int* corner = indices + t;
        if (!isKnownTriangle(corner, vertexCount)) continue;
        if (pieceVertices.size() + 3 > kMostBatchVertices) drawPiece();
        for (int k = 0; k < 3; ++k) {
            int& at = slot[static_cast<size_t>(corner[k])];
            if (at < 0) {
                at = static_cast<int>(pieceVertices.size());
                pieceVertices.push_back(vertices[corner[k]]);
                taken.push_back(corner[k]);
            }
            pieceIndices.push_back(at);
        }
    }
    drawPiece();
}

}  // namespace

bool isEs2BlendFunc(engine::BlendFunc blend) {
    return isFactor(blend.source, true) && isFactor(blend.destination, false);
}

std::unique_ptr<GlesRenderer> GlesRenderer::create(Surface& surface, std::string* error) {
    std::unique_ptr<GlesRenderer> renderer(new GlesRenderer(surface));
    if (!renderer->build(error)) return nullptr;
    return renderer;
}

GlesRenderer::GlesRenderer(Surface& surface)
    : surface_(surface), textures_([this](Placement& placement) { atlas_.release(placement); }) {}

bool GlesRenderer::build(std::string* error) {
    textured_.id = link(kTexturedShader, error);
    if (!textured_.id) return false;
    untinted_.id = link(kUntintedShader, error);
    if (!untinted_.id) return false;
    flat_.id = link(kFlatShader, error);
    if (!flat_.id) return false;
    for (Program* p : {&textured_, &untinted_, &flat_})
        p->scale = glGetUniformLocation(p->id, "u_scale");
    for (Program* p : {&textured_, &untinted_}) {
        glUseProgram(p->id);
        glUniform1i(glGetUniformLocation(p->id, "u_texture"), 0);
    }
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    GLint maxTextureSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSide);
    atlas_.setMaxTextureSide(maxTextureSide);
    if (glGetError() != GL_NO_ERROR) {
        if (error) *error = "the GL ES 2 context refuses the renderer's set-up";
        return false;
    }
    return true;
}

GlesRenderer::~GlesRenderer() {
    textures_.clear();
    atlas_.clear();
    if (contextLost_) return;
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    for (const Program* p : {&textured_, &untinted_, &flat_})
        if (p->id) glDeleteProgram(p->id);
}

void GlesRenderer::abandonContext() {
    contextLost_ = true;
    framePlacements_.clear();
    ungathered_.clear();
    atlas_.abandonContext();
    textures_.clear();
    atlas_.clear();
    vertexBuffer_ = indexBuffer_ = 0;
    textured_ = untinted_ = flat_ = {};
}

void GlesRenderer::beginFrame() {
    batch_ = {};
    textures_.releaseGone();
    vertices_.clear();
    indices_.clear();
    framePlacements_.clear();
    drawCalls_ = 0;
    frameSize_ = surface_.pixelSize();
    // Every frame sets all the state it relies on: whatever else shares the context may not.
    glViewport(0, 0, frameSize_.width, frameSize_.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);  // a mirrored sprite turns its triangles round
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DITHER);
    glEnable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    // Depth and stencil are never used, so only the colour is cleared: half the cost of an empty
    // frame on a software GPU.
    glClear(GL_COLOR_BUFFER_BIT);
    float scale[2] = {2.0f / static_cast<float>(std::max(frameSize_.width, 1)),
                      -2.0f / static_cast<float>(std::max(frameSize_.height, 1))};
    for (const Program* p : {&textured_, &untinted_, &flat_}) {
        glUseProgram(p->id);
        glUniform2fv(p->scale, 1, scale);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    for (GLuint slot : {kPosition, kUv, kColour})
        glEnableVertexAttribArray(slot);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex),
                          reinterpret_cast<const void*>(offsetof(GlVertex, x)));
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex),
                          reinterpret_cast<const void*>(offsetof(GlVertex, u)));
    glVertexAttribPointer(kColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GlVertex),
                          reinterpret_cast<const void*>(offsetof(GlVertex, rgba)));
}

Placement* GlesRenderer::placementFor(const engine::Image& image) {
    if (Placement* known = textures_.find(image)) return known;
    int w = image.width(), h = image.height();
    const int maxSide = atlas_.maxTextureSide();
    if (w > maxSide || h > maxSide) {
        // Said once: the picture is kept with no texture, which draws nothing.
        engine::log("renderer: %s is %dx%d, larger than this GPU's %d-pixel textures",
                    image.file().c_str(), w, h, maxSide);
        return &textures_.keep(image, {});
    }
    const std::vector<uint8_t>& rgba = image.pixels();
    if (rgba.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4) return nullptr;
    // The pixels stay until there is room for the texture; tried again when drawn.
    Placement placement = atlas_.place(image.file(), rgba, w, h, batch_.page);
    if (placement.noRoom) {
        engine::memoryBudget().sayNoRoom(image.file(), "its texture", image.bytes());
        return nullptr;
    }
    // An opaque picture (a background) has no clear texel to leave out.
    if (std::optional<TexelBox> shows =
            image.look().opaque ? std::nullopt : visibleBox(rgba, w, h)) {
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        placement.showsFrom = {static_cast<float>(shows->x0) / fw,
                               static_cast<float>(shows->y0) / fh};
        placement.showsTo = {static_cast<float>(shows->x1) / fw,
                             static_cast<float>(shows->y1) / fh};
        placement.trimmed = true;
    }
    return &textures_.keep(image, placement);
}

void GlesRenderer::drawTriangles(const engine::Image* image, const engine::Vertex* vertices,
                                 int vertexCount, const int* indices, int indexCount,
                                 engine::BlendFunc blend) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    if (static_cast<size_t>(vertexCount) > kMostBatchVertices) {
        drawInPieces(vertices, vertexCount, indices, indexCount,
                     [&](const engine::Vertex* v, int vn, const int* i, int in) {
                         drawTriangles(image, v, vn, i, in, blend);
                     });
        return;
    }
    // Pictures are premultiplied: normal blending and added light are one blend.
    const engine::PremultipliedBlend drawnBlend =
        engine::premultipliedBlend(isEs2BlendFunc(blend) ? blend : engine::kBlendNormal);
    Batch wanted{&flat_, 0, nullptr, drawnBlend.factors};
    // Where the corners' 0..1 land on the texture: u0 + u du, v0 + v dv.
    float u0 = 0.0f, v0 = 0.0f, du = 1.0f, dv = 1.0f;
    bool clampUv = false;
    Placement* placement = nullptr;
    if (image) {
        if (image->empty()) return;
        placement = placementFor(*image);
        if (!placement || !placement->texture) return;
        wanted = {&textured_, placement->texture, placement->page, wanted.blend};
        u0 = placement->u0, v0 = placement->v0, du = placement->du, dv = placement->dv;
        if (placement->page && (framePlacements_.empty() || framePlacements_.back() != placement))
            framePlacements_.push_back(placement);
        // On a page, a corner beyond the picture would read its neighbour; its own texture would
        // clamp, and so does this.
        clampUv = placement->page != nullptr;
    } else if (batch_.page) {
        // Flat colour from the white patch of the page in use, in the same draw call.
        wanted = {&textured_, batch_.page->texture, batch_.page, wanted.blend};
        u0 = static_cast<float>(batch_.page->white.x) + kWhiteSide / 2.0f;
        v0 = static_cast<float>(batch_.page->white.y) + kWhiteSide / 2.0f;
        const float side = static_cast<float>(batch_.page->packer.side());
        u0 /= side, v0 /= side;
        du = dv = 0.0f;
    }
    // A picture on a clear ground is drawn on the part of each quad where it can show.
    const engine::Vertex* drawn = vertices;
    if (trimQuads(placement, vertices, vertexCount, indices, indexCount, wanted.blend))
        drawn = trimmed_.data();
    bool sameBatch = wanted.program == batch_.program && wanted.texture == batch_.texture &&
                     wanted.blend == batch_.blend;
    if (!sameBatch || vertices_.size() + static_cast<size_t>(vertexCount) > kMostBatchVertices) {
        flush();
        batch_ = wanted;
    }
    size_t base = vertices_.size();
    // A triangle that names a vertex the call does not have is left out, as the software
    // renderer leaves it out.
    for (int t = 0; t + 3 <= indexCount; t += 3) {
        const int* corner = indices + t;
        if (!isKnownTriangle(corner, vertexCount)) continue;
        for (int k = 0; k < 3; ++k)
            indices_.push_back(static_cast<uint16_t>(base + static_cast<size_t>(corner[k])));
    }
    for (int i = 0; i < vertexCount; ++i) {
        const engine::Vertex& v = drawn[i];
        float u = clampUv ? std::clamp(v.uv.x, 0.0f, 1.0f) : v.uv.x;
        float t = clampUv ? std::clamp(v.uv.y, 0.0f, 1.0f) : v.uv.y;
        const engine::Color4F c = engine::premultipliedColour(v.color, drawnBlend);
        GlVertex out{v.position.x,
                     v.position.y,
                     u0 + u * du,
                     v0 + t * dv,
                     {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}};
        batch_.tinted =
            batch_.tinted || (out.rgba[0] & out.rgba[1] & out.rgba[2] & out.rgba[3]) != 255;
        vertices_.push_back(out);
    }
}

// The call's quads cut down to where the picture can show, when that changes no pixel: each
// quad is the whole picture on a parallelogram in one colour, and the blend (of premultiplied
// colour) adds nothing for a clear texel and keeps what lies under it. False, and nothing made,
// otherwise.
bool GlesRenderer::trimQuads(const Placement* placement, const engine::Vertex* v, int vertexCount,
                             const int* indices, int indexCount, engine::BlendFunc blend) {
    if (!placement || !placement->trimmed || vertexCount % 4 != 0 ||
        indexCount != vertexCount / 4 * 6)
        return false;
    if (blend.source != GL_ONE ||
        (blend.destination != GL_ONE && blend.destination != GL_ONE_MINUS_SRC_ALPHA))
        return false;
    const engine::Vec2 kUv[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int q = 0; q < vertexCount / 4; ++q) {
        int pattern[6];
        engine::quadIndices(q * 4, pattern);
        if (!std::equal(pattern, pattern + 6, indices + q * 6)) return false;
        const engine::Vertex* c = v + q * 4;
        for (int k = 0; k < 4; ++k) {
            const engine::Color4F &a = c[k].color, &b = c[0].color;
            if (c[k].uv != kUv[k] || a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a)
                return false;
        }
        engine::Vec2 far = c[1].position + c[2].position - c[0].position;
        float size = std::fabs(c[3].position.x - c[0].position.x) +
                     std::fabs(c[3].position.y - c[0].position.y) + 1.0f;
        if (std::fabs(far.x - c[3].position.x) > 1e-3f * size ||
            std::fabs(far.y - c[3].position.y) > 1e-3f * size)
            return false;
    }
    trimmed_.assign(v, v + vertexCount);
    const engine::Vec2 from = placement->showsFrom, to = placement->showsTo;
    for (int q = 0; q < vertexCount / 4; ++q) {
        engine::Vertex* c = &trimmed_[static_cast<size_t>(q) * 4];
        const engine::Vec2 origin = c[0].position, across = c[1].position - origin,
                           down = c[2].position - origin;
        for (int k = 0; k < 4; ++k) {
            engine::Vec2 uv{kUv[k].x > 0 ? to.x : from.x, kUv[k].y > 0 ? to.y : from.y};
            c[k].position = origin + across * uv.x + down * uv.y;
            c[k].uv = uv;
        }
    }
    return true;
}

void GlesRenderer::flush() {
    if (indices_.empty() || !batch_.program) return;
    // White, opaque corners multiply by one: the untinted program draws the same pixels.
    const Program& program =
        batch_.program == &textured_ && !batch_.tinted ? untinted_ : *batch_.program;
    glUseProgram(program.id);
    if (batch_.texture) glBindTexture(GL_TEXTURE_2D, batch_.texture);
    // The frame's alpha builds up as a window's would; only its colour is ever shown.
    glBlendFuncSeparate(static_cast<GLenum>(batch_.blend.source),
                        static_cast<GLenum>(batch_.blend.destination), GL_ONE,
                        GL_ONE_MINUS_SRC_ALPHA);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(GlVertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices_.size() * sizeof(uint16_t)), indices_.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
    vertices_.clear();
    indices_.clear();
}

void GlesRenderer::endFrame() {
    flush();
    drawCallsLastFrame_ = drawCalls_;
    if (captureWanted_) {
        readFrame(frameSize_);
        captureWanted_ = false;
    }
    surface_.present();
    gatherFramePictures();
}

// A frame that drew from more than one page has its pictures gathered onto one for the frames
// after it: on entering a screen whose pictures found no room together, or when a picture shown
// later found none beside the others.
void GlesRenderer::gatherFramePictures() {
    const std::vector<Placement*>& drawn = framePlacements_;
    if (std::all_of(drawn.begin(), drawn.end(),
                    [&](const Placement* p) { return p->page == drawn.front()->page; }))
        return;
    std::vector<Placement*> pictures;
    std::unordered_set<const Placement*> seen;
    for (Placement* p : drawn)
        if (seen.insert(p).second) pictures.push_back(p);
    // The same pictures that could not be gathered last time cannot be now.
    if (pictures == ungathered_) return;
    ungathered_.clear();
    if (!atlas_.gather(pictures)) ungathered_ = std::move(pictures);
}

void GlesRenderer::readFrame(PixelSize size) {
    capture_.reset();
    if (size.width <= 0 || size.height <= 0) return;
    engine::FrameCapture frame;
    frame.width = size.width;
    frame.height = size.height;
    size_t row = static_cast<size_t>(size.width) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(size.height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    if (glGetError() != GL_NO_ERROR) {
        engine::log("renderer: cannot read the frame back");
        return;
    }
    // GL's rows run from the bottom; a frame on screen is opaque whatever its alpha says.
    frame.rgba.resize(bottomUp.size());
    for (int y = 0; y < size.height; ++y)
        std::copy_n(&bottomUp[row * static_cast<size_t>(size.height - 1 - y)], row,
                    &frame.rgba[row * static_cast<size_t>(y)]);
    for (size_t i = 3; i < frame.rgba.size(); i += 4)
        frame.rgba[i] = 255;
    capture_ = std::move(frame);
}

std::optional<engine::FrameCapture> GlesRenderer::takeCapture() {
    std::optional<engine::FrameCapture> out;
    out.swap(capture_);
    return out;
}

}  // namespace gles
