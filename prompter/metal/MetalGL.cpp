// The GPU layer's objects over an OpenGL 3.3 core context.
#include "MetalGL.h"

#include <QCoreApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLVersionFunctionsFactory>
#include <QPainter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>

using namespace MetalRuntime;
using namespace MetalKitModule;

namespace MetalGL {

namespace {

// What every stage is compiled with. A vertex function reads its vertex list and the viewport size as
// raw 32-bit words (buffer indexes 0 and 1); the layer applies the viewport's mirroring after the
// function has placed its vertex, so a negative viewport extent mirrors the picture. The sign also turns
// every picture upside down in GL's terms: a drawable holds its top row first, as its frames are read.
const char* const kVertexPrelude = R"(#version 330 core
uniform usamplerBuffer mtl_vertexBuffer0;
uniform usamplerBuffer mtl_vertexBuffer1;
uniform vec2 mtl_viewportSign;
float mtl_float(usamplerBuffer b, int word) { return uintBitsToFloat(texelFetch(b, word).r); }
uint mtl_uint(usamplerBuffer b, int word) { return texelFetch(b, word).r; }
#define main mtl_function_main
)";
const char* const kVertexEpilogue = R"(
#undef main
void main()
{
    mtl_function_main();
    gl_Position.xy *= mtl_viewportSign;
}
)";
const char* const kFragmentPrelude = R"(#version 330 core
uniform sampler2D mtl_fragmentTexture0;
)";

struct Section {
    bool vertex = true;
    QString name;
    QString body;
    bool nearest = false;
};

// A library's source: shared declarations, then sections that each begin with a line
// "#function vertex NAME" or "#function fragment NAME". A fragment section may hold a line
// "#sampler nearest" (or "#sampler linear", the default): how its texture is filtered.
bool splitSource(const QString& source, QString& common, std::vector<Section>& sections, QString& error)
{
    static const QRegularExpression header(QStringLiteral("^\\s*#function\\s+(\\S+)\\s+(\\S+)\\s*$"));
    static const QRegularExpression sampler(QStringLiteral("^\\s*#sampler\\s+(\\S+)\\s*$"));
    const QStringList lines = source.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (const QRegularExpressionMatch m = sampler.match(line); m.hasMatch()) {
            const QString filter = m.captured(1);
            if (sections.empty() || sections.back().vertex ||
                (filter != QLatin1String("nearest") && filter != QLatin1String("linear"))) {
                error = QStringLiteral("\"%1\" is no sampler of a fragment function").arg(line.trimmed());
                return false;
            }
            sections.back().nearest = filter == QLatin1String("nearest");
            sections.back().body += QLatin1Char('\n'); // the compiler's line numbers stay the source's
            continue;
        }
        const QRegularExpressionMatch m = header.match(line);
        if (m.hasMatch()) {
            const QString stage = m.captured(1);
            if (stage != QLatin1String("vertex") && stage != QLatin1String("fragment")) {
                error = QStringLiteral("unknown stage \"%1\"").arg(stage);
                return false;
            }
            sections.push_back(Section{stage == QLatin1String("vertex"), m.captured(2), QString()});
            continue;
        }
        (sections.empty() ? common : sections.back().body) += line + QLatin1Char('\n');
    }
    if (sections.empty()) {
        error = QStringLiteral("the library holds no function");
        return false;
    }
    return true;
}

uint32_t glPrimitive(MTLPrimitiveType type)
{
    switch (type) {
    case 0: return GL_POINTS;
    case 1: return GL_LINES;
    case 2: return GL_LINE_STRIP;
    case 3: return GL_TRIANGLES;
    case 4: return GL_TRIANGLE_STRIP;
    default: return 0;
    }
}

// The widget a view shows its presented frames in.
class ViewWidget : public QWidget {
public:
    ViewWidget(QWidget* parent, Handle view) : QWidget(parent), m_view(view) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The frame is read back here, once it is about to be seen.
        if (View* v = as<View>(m_view); v && !v->presentedImage.isNull())
            p.drawImage(rect(), v->presentedImage.image());
    }

private:
    Handle m_view;
};

} // namespace

void registerClasses()
{
    registerBuiltInClass(QStringLiteral("MTLTextureDescriptor"), [](Handle) { return std::make_unique<TextureDescriptor>(); });
    registerBuiltInClass(QStringLiteral("MTLCompileOptions"), [](Handle) { return std::make_unique<CompileOptions>(); });
    registerBuiltInClass(QStringLiteral("MTLRenderPipelineDescriptor"),
                         [](Handle) { return std::make_unique<RenderPipelineDescriptor>(); });
    registerBuiltInClass(QStringLiteral("MTKView"), [](Handle) { return std::make_unique<View>(); });
}

// ---- Device

Device::~Device()
{
    // The textures kept go with the context.
    delete m_dropKept.data();
    delete m_context;
    delete m_surface;
}

Handle Device::systemDefault()
{
    static bool asked = false;
    static Handle device = 0;
    if (asked)
        return device;
    asked = true;
    QSurfaceFormat format;
    format.setVersion(3, 3);
    format.setProfile(QSurfaceFormat::CoreProfile);
    auto d = std::make_unique<Device>();
    d->m_surface = new QOffscreenSurface;
    d->m_surface->setFormat(format);
    d->m_surface->create();
    d->m_context = new QOpenGLContext;
    d->m_context->setFormat(format);
    if (!d->m_surface->isValid() || !d->m_context->create())
        return 0;
    const QSurfaceFormat got = d->m_context->format();
    if (got.version() < qMakePair(3, 3) || !d->makeCurrent())
        return 0;
    d->m_gl = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_3_3_Core>(d->m_context);
    if (!d->m_gl || !d->m_gl->initializeOpenGLFunctions())
        return 0;
    QOpenGLFunctions_3_3_Core* gl = d->m_gl;
    gl->glGenVertexArrays(1, &d->vertexArray);
    gl->glGenBuffers(2, d->bufferObjects);
    gl->glGenTextures(2, d->bufferTextures);
    // Buffer texture i shows buffer i from texture unit 1 + i, for every program and whatever the buffer
    // holds from draw to draw; unit 0 takes the pipelines' texture.
    for (int i = 0; i < 2; ++i) {
        gl->glBindBuffer(GL_TEXTURE_BUFFER, d->bufferObjects[i]);
        gl->glBufferData(GL_TEXTURE_BUFFER, 4, nullptr, GL_STREAM_DRAW);
        gl->glActiveTexture(GL_TEXTURE1 + i);
        gl->glBindTexture(GL_TEXTURE_BUFFER, d->bufferTextures[i]);
        gl->glTexBuffer(GL_TEXTURE_BUFFER, GL_R32UI, d->bufferObjects[i]);
    }
    gl->glActiveTexture(GL_TEXTURE0);
    gl->glGenSamplers(1, &d->nearestSampler);
    gl->glSamplerParameteri(d->nearestSampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl->glSamplerParameteri(d->nearestSampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl->glSamplerParameteri(d->nearestSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl->glSamplerParameteri(d->nearestSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    device = add(std::move(d));
    return device;
}

bool Device::makeCurrent()
{
    if (!m_context || !m_surface)
        return false;
    // Asked before every GL call: a context current already is not made current again.
    if (QOpenGLContext::currentContext() == m_context && m_context->surface() == m_surface)
        return true;
    return m_context->makeCurrent(m_surface);
}

uint32_t Device::newStorage(int64_t width, int64_t height)
{
    uint32_t name = 0;
    // The newest first: the likeliest still in the processor's caches.
    for (auto k = m_kept.rbegin(); k != m_kept.rend(); ++k) {
        if (k->width == width && k->height == height) {
            name = k->name;
            m_keptBytes -= width * height * 4;
            m_kept.erase(std::next(k).base());
            break;
        }
    }
    if (name) {
        m_gl->glBindTexture(GL_TEXTURE_2D, name);
        return name;
    }
    m_gl->glGenTextures(1, &name);
    m_gl->glBindTexture(GL_TEXTURE_2D, name);
    // An unsized format described in the order frames are read back in: the driver then stores the pixels
    // that way (a sized one it may store in another order), so a read-back copies them unconverted, and a
    // software rasterizer's fast path for textured rectangles takes textures stored alike. Textures and
    // drawables are stored alike, whatever order a texture's bytes come in, so a texel reaches a pixel
    // unconverted and each one's storage serves the other.
    m_gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, GLsizei(width), GLsizei(height), 0, GL_BGRA, GL_UNSIGNED_BYTE,
                       nullptr);
    return name;
}

void Device::keepStorage(uint32_t name, int64_t width, int64_t height)
{
    if (name == 0 || !makeCurrent())
        return;
    const int64_t bytes = width * height * 4;
    QCoreApplication* app = QCoreApplication::instance();
    // Without an event loop nothing would ever let it go.
    if (!app || bytes <= 0 || bytes > kKeepBytes) {
        m_gl->glDeleteTextures(1, &name);
        return;
    }
    while (!m_kept.empty() && m_keptBytes + bytes > kKeepBytes) {
        m_gl->glDeleteTextures(1, &m_kept.front().name);
        m_keptBytes -= m_kept.front().width * m_kept.front().height * 4;
        m_kept.erase(m_kept.begin());
    }
    m_kept.push_back({name, width, height});
    m_keptBytes += bytes;
    if (!m_dropKept) {
        m_dropKept = new QTimer(app);
        m_dropKept->setSingleShot(true);
        m_dropKept->setInterval(kKeepMilliseconds);
        QObject::connect(m_dropKept, &QTimer::timeout, [this] { dropKeptStorage(); });
    }
    m_dropKept->start();
}

void Device::dropKeptStorage()
{
    // Its timer calls it between anyone's frames: a context another drawer has current stays current.
    QOpenGLContext* previous = QOpenGLContext::currentContext();
    QSurface* previousSurface = previous ? previous->surface() : nullptr;
    if (!m_kept.empty() && makeCurrent())
        for (const Kept& k : m_kept)
            m_gl->glDeleteTextures(1, &k.name);
    if (previous && previous != m_context && QOpenGLContext::currentContext() != previous)
        previous->makeCurrent(previousSurface);
    m_kept.clear();
    m_keptBytes = 0;
    if (m_dropKept)
        m_dropKept->stop();
}

Handle Device::newCommandQueue(Handle self)
{
    auto q = std::make_unique<CommandQueue>();
    q->device = self;
    return add(std::move(q));
}

Handle CommandQueue::commandBuffer()
{
    auto b = std::make_unique<CommandBuffer>();
    b->device = device;
    return autorelease(add(std::move(b)));
}

Handle Device::newLibraryWithSource(const QString& source, int64_t& error, Handle self)
{
    QString common;
    std::vector<Section> sections;
    QString message;
    if (!splitSource(source, common, sections, message) || !makeCurrent()) {
        error = autorelease(add(std::make_unique<Error>(message.isEmpty() ? QStringLiteral("no context") : message)));
        return 0;
    }
    auto library = std::make_unique<Library>();
    for (const Section& s : sections) {
        const QByteArray text = (QString::fromLatin1(s.vertex ? kVertexPrelude : kFragmentPrelude) + common + s.body +
                                 (s.vertex ? QString::fromLatin1(kVertexEpilogue) : QString()))
                                    .toUtf8();
        const uint32_t shader = m_gl->glCreateShader(s.vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
        const char* ptr = text.constData();
        m_gl->glShaderSource(shader, 1, &ptr, nullptr);
        m_gl->glCompileShader(shader);
        GLint ok = 0;
        m_gl->glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            m_gl->glGetShaderInfoLog(shader, sizeof log - 1, nullptr, log);
            m_gl->glDeleteShader(shader);
            error = autorelease(add(std::make_unique<Error>(s.name + QStringLiteral(": ") + QString::fromUtf8(log))));
            return 0;
        }
        auto f = std::make_unique<Function>();
        f->device = self;
        f->functionName = s.name;
        f->vertexStage = s.vertex;
        f->shader = shader;
        f->nearestSampling = s.nearest;
        library->functions[s.name] = add(std::move(f));
    }
    return add(std::move(library));
}

Function::~Function()
{
    if (Device* d = as<Device>(device); d && shader && d->makeCurrent())
        d->gl()->glDeleteShader(shader);
}

Library::~Library()
{
    for (const auto& [name, function] : functions)
        release(function);
}

RenderPipelineState::~RenderPipelineState()
{
    // The program's compiled code is the driver's memory: it goes only when the program does.
    if (Device* d = as<Device>(device); d && program && d->makeCurrent()) {
        // A program in use is only marked for deletion: every draw names its own program anyway.
        d->gl()->glUseProgram(0);
        d->gl()->glDeleteProgram(program);
    }
}

Handle Device::newRenderPipelineState(Handle descriptor, int64_t& error, Handle self)
{
    const auto* d = as<RenderPipelineDescriptor>(descriptor);
    const Function* v = d ? as<Function>(d->vertexFunction) : nullptr;
    const Function* f = d ? as<Function>(d->fragmentFunction) : nullptr;
    if (!v || !f || !v->vertexStage || f->vertexStage || !makeCurrent()) {
        error = autorelease(add(std::make_unique<Error>(QStringLiteral("a pipeline needs a vertex and a fragment function"))));
        return 0;
    }
    const uint32_t program = m_gl->glCreateProgram();
    m_gl->glAttachShader(program, v->shader);
    m_gl->glAttachShader(program, f->shader);
    m_gl->glLinkProgram(program);
    GLint ok = 0;
    m_gl->glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        m_gl->glGetProgramInfoLog(program, sizeof log - 1, nullptr, log);
        m_gl->glDeleteProgram(program);
        error = autorelease(add(std::make_unique<Error>(QString::fromUtf8(log))));
        return 0;
    }
    auto state = std::make_unique<RenderPipelineState>();
    state->device = self;
    state->program = program;
    // The texture units the program reads are the same for every draw (see systemDefault).
    m_gl->glUseProgram(program);
    m_gl->glUniform1i(m_gl->glGetUniformLocation(program, "mtl_vertexBuffer0"), 1);
    m_gl->glUniform1i(m_gl->glGetUniformLocation(program, "mtl_vertexBuffer1"), 2);
    m_gl->glUniform1i(m_gl->glGetUniformLocation(program, "mtl_fragmentTexture0"), 0);
    state->viewportSign = m_gl->glGetUniformLocation(program, "mtl_viewportSign");
    state->nearestSampling = f->nearestSampling;
    if (const auto* array = as<ColorAttachmentArray>(d->colorAttachments))
        if (const auto* a = as<ColorAttachment>(array->attachments[0]))
            state->pixelFormat = a->pixelFormat;
    return add(std::move(state));
}

Handle Device::newTexture(Handle descriptor, Handle self)
{
    const auto* d = as<TextureDescriptor>(descriptor);
    if (d && d->textureType == MTLTextureType2DArray)
        return newArrayTexture(*d, self);
    // Only what the renderer asks for: plain 2D textures of 8-bit channels.
    if (!d || d->textureType != MTLTextureType2D || d->width < 1 || d->height < 1 || d->width > 16384 ||
        d->height > 16384 || (d->pixelFormat != MTLPixelFormatRGBA8Unorm && d->pixelFormat != MTLPixelFormatBGRA8Unorm) ||
        !makeCurrent())
        return 0;
    auto t = std::make_unique<Texture>();
    t->device = self;
    t->width = d->width;
    t->height = d->height;
    t->pixelFormat = d->pixelFormat;
    t->usage = d->usage;
    t->name = newStorage(t->width, t->height);
    m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    return add(std::move(t));
}

Handle Device::newArrayTexture(const TextureDescriptor& descriptor, Handle self)
{
    if (descriptor.arrayLength < 1 || descriptor.arrayLength > 2048)
        return 0;
    // Each slice is made as a plain 2D texture of the same description, whose storage the array takes.
    auto plain = std::make_unique<TextureDescriptor>(descriptor);
    plain->textureType = MTLTextureType2D;
    const Handle sliceDescriptor = add(std::move(plain));
    const auto releaseDescriptor = qScopeGuard([sliceDescriptor] { release(sliceDescriptor); });
    const Handle array = newTexture(sliceDescriptor, self);
    Texture* t = as<Texture>(array);
    if (!t)
        return 0;
    t->storage = std::make_shared<Texture::Storage>();
    t->storage->device = self;
    t->storage->names.push_back(t->name);
    t->textureType = MTLTextureType2DArray;
    t->arrayLength = descriptor.arrayLength;
    for (int64_t i = 1; i < descriptor.arrayLength; ++i) {
        const Handle slice = newTexture(sliceDescriptor, self);
        Texture* s = as<Texture>(slice);
        if (!s) {
            release(array); // with the slices made so far
            return 0;
        }
        t->storage->names.push_back(s->name);
        s->name = 0;
        release(slice);
    }
    return array;
}

// ---- Textures

Texture::Storage::~Storage()
{
    if (Device* d = as<Device>(device); d && !names.empty() && d->makeCurrent())
        d->gl()->glDeleteTextures(GLsizei(names.size()), names.data());
}

Texture::~Texture()
{
    // Storage shared with views, or of several slices, goes with the last texture that holds it.
    if (storage)
        return;
    if (Device* d = as<Device>(device); d && name)
        d->keepStorage(name, width, height);
}

MTLPurgeableState Texture::setPurgeableState(MTLPurgeableState state)
{
    const MTLPurgeableState before = purgeableState;
    if (state != MTLPurgeableStateKeepCurrent && state >= MTLPurgeableStateNonVolatile && state <= MTLPurgeableStateEmpty)
        purgeableState = state;
    return before;
}

void Texture::replaceRegion(const MTLRegion& region, int64_t level, const void* bytes, int64_t bytesPerRow)
{
    Device* d = as<Device>(device);
    // A region outside the texture or rows shorter than the region would read or write out of bounds.
    if (!d || !bytes || level != 0 || region.x < 0 || region.y < 0 || region.width <= 0 || region.height <= 0 ||
        region.x + region.width > width || region.y + region.height > height || bytesPerRow < region.width * 4 ||
        bytesPerRow % 4 != 0 || !d->makeCurrent())
        return;
    QOpenGLFunctions_3_3_Core* gl = d->gl();
    gl->glBindTexture(GL_TEXTURE_2D, name);
    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl->glPixelStorei(GL_UNPACK_ROW_LENGTH, GLint(bytesPerRow / 4));
    gl->glTexSubImage2D(GL_TEXTURE_2D, 0, GLint(region.x), GLint(region.y), GLsizei(region.width),
                        GLsizei(region.height), pixelFormat == MTLPixelFormatBGRA8Unorm ? GL_BGRA : GL_RGBA,
                        GL_UNSIGNED_BYTE, bytes);
    gl->glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (purgeableState == MTLPurgeableStateEmpty)
        purgeableState = MTLPurgeableStateNonVolatile;
}

void Texture::getBytes(void* bytes, int64_t bytesPerRow, const MTLRegion& region, int64_t level)
{
    Device* d = as<Device>(device);
    if (!d || !bytes || level != 0 || region.x < 0 || region.y < 0 || region.width <= 0 || region.height <= 0 ||
        region.x + region.width > width || region.y + region.height > height || bytesPerRow < region.width * 4 ||
        !d->makeCurrent())
        return;
    QOpenGLFunctions_3_3_Core* gl = d->gl();
    std::vector<uint8_t> all(size_t(width * height * 4));
    gl->glBindTexture(GL_TEXTURE_2D, name);
    gl->glPixelStorei(GL_PACK_ALIGNMENT, 4);
    gl->glGetTexImage(GL_TEXTURE_2D, 0, pixelFormat == MTLPixelFormatBGRA8Unorm ? GL_BGRA : GL_RGBA, GL_UNSIGNED_BYTE,
                      all.data());
    for (int64_t row = 0; row < region.height; ++row)
        std::copy_n(all.data() + ((region.y + row) * width + region.x) * 4, region.width * 4,
                    static_cast<uint8_t*>(bytes) + row * bytesPerRow);
}

Handle Texture::newTextureView(Handle self, MTLPixelFormat format, MTLTextureType type,
                               const AllRuntimeFunctions::NSRange& levels, const AllRuntimeFunctions::NSRange& slices)
{
    // Both 8-bit four-channel formats share a size class; another order of channels needs the usage that
    // allows it.
    const bool knownFormat = format == MTLPixelFormatRGBA8Unorm || format == MTLPixelFormatBGRA8Unorm;
    const bool formatAllowed = format == reportedPixelFormat() || (usage & MTLTextureUsagePixelFormatView) != 0;
    // One level exists; a 2D view shows one slice, an array view any run of them.
    const bool levelsValid = levels.location == 0 && levels.length == 1;
    const bool slicesValid = slices.location >= 0 && slices.length >= 1 && slices.location < arrayLength &&
                             slices.length <= arrayLength - slices.location;
    const bool typeValid = type == MTLTextureType2DArray || (type == MTLTextureType2D && slices.length == 1);
    if (!knownFormat || !formatAllowed || !levelsValid || !slicesValid || !typeValid || name == 0)
        return 0;
    if (!storage) {
        storage = std::make_shared<Storage>();
        storage->device = device;
        storage->names.push_back(name);
    }
    auto view = std::make_unique<Texture>();
    view->device = device;
    view->storage = storage;
    view->firstSlice = firstSlice + slices.location;
    view->name = storage->names[size_t(view->firstSlice)];
    view->width = width;
    view->height = height;
    view->pixelFormat = pixelFormat;
    view->viewFormat = format;
    view->textureType = type;
    view->arrayLength = slices.length;
    view->usage = usage;
    view->parentTexture = self;
    view->parentRelativeLevel = levels.location;
    view->parentRelativeSlice = slices.location;
    return add(std::move(view));
}

void Texture::replaceRegion(const MTLRegion& region, int64_t level, int64_t slice, const void* bytes,
                            int64_t bytesPerRow, int64_t bytesPerImage)
{
    // Divided rather than multiplied: outside numbers must not overflow into a size that passes.
    if (slice < 0 || slice >= arrayLength || bytesPerImage < 0 ||
        (bytesPerImage != 0 && (bytesPerRow <= 0 || bytesPerImage / bytesPerRow < region.height)))
        return;
    // The upload writes the texture `name` names: for the time of the call, the slice's.
    const QScopedValueRollback<uint32_t> sliceName(
        name, storage ? storage->names[size_t(firstSlice + slice)] : name);
    replaceRegion(region, level, bytes, bytesPerRow);
}

RenderPipelineDescriptor::RenderPipelineDescriptor()
{
    auto array = std::make_unique<ColorAttachmentArray>();
    for (Handle& a : array->attachments)
        a = add(std::make_unique<ColorAttachment>());
    colorAttachments = add(std::move(array));
}

RenderPipelineDescriptor::~RenderPipelineDescriptor()
{
    release(colorAttachments);
}

ColorAttachmentArray::~ColorAttachmentArray()
{
    for (Handle a : attachments)
        release(a);
}

// ---- Drawables, passes and encoders

Drawable::~Drawable()
{
    if (Device* d = as<Device>(device); d && d->makeCurrent()) {
        d->gl()->glDeleteFramebuffers(1, &framebuffer);
        d->keepStorage(colour, width, height);
    }
}

void Drawable::readBack(QImage& image)
{
    Device* d = as<Device>(device);
    if (!d || !d->makeCurrent() || width <= 0 || height <= 0) {
        image = QImage();
        return;
    }
    // The drawable holds its rows top first, in blue, green, red, alpha order: the image's own layout, so
    // the pixels come in with one copy, into memory kept from frame to frame while no one else holds it.
    if (image.width() != width || image.height() != height || !image.isDetached() ||
        (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_ARGB32_Premultiplied))
        image = QImage(int(width), int(height), QImage::Format_ARGB32);
    else
        image.reinterpretAsFormat(QImage::Format_ARGB32);
    QOpenGLFunctions_3_3_Core* gl = d->gl();
    gl->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl->glPixelStorei(GL_PACK_ALIGNMENT, 4);
    gl->glPixelStorei(GL_PACK_ROW_LENGTH, GLint(image.bytesPerLine() / 4));
    gl->glReadPixels(0, 0, GLsizei(width), GLsizei(height), GL_BGRA, GL_UNSIGNED_BYTE, image.bits());
    gl->glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    // Opaque pixels stay as they are; a see-through clear colour is shown premultiplied, as painted.
    if (opaque)
        image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    else
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    ++readBacks;
}

int64_t Drawable::readBacks = 0;

Handle CommandBuffer::renderCommandEncoder(Handle passDescriptor)
{
    const auto* pass = as<RenderPassDescriptor>(passDescriptor);
    Drawable* drawable = pass ? as<Drawable>(pass->drawable) : nullptr;
    Device* d = as<Device>(device);
    if (!drawable || !d || !d->makeCurrent())
        return 0;
    QOpenGLFunctions_3_3_Core* gl = d->gl();
    gl->glBindFramebuffer(GL_FRAMEBUFFER, drawable->framebuffer);
    gl->glViewport(0, 0, GLsizei(drawable->width), GLsizei(drawable->height));
    gl->glDisable(GL_BLEND);
    gl->glDisable(GL_DEPTH_TEST);
    gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl->glClearColor(float(pass->clearColor.red), float(pass->clearColor.green), float(pass->clearColor.blue),
                     float(pass->clearColor.alpha));
    gl->glClear(GL_COLOR_BUFFER_BIT);
    // Over an opaque clear the pass's draws leave the alpha alone: the frame stays opaque, and its read-back
    // needs no premultiplying.
    drawable->opaque = pass->clearColor.alpha >= 1.0;
    gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, drawable->opaque ? GL_FALSE : GL_TRUE);
    auto e = std::make_unique<RenderCommandEncoder>();
    e->device = device;
    e->pass = passDescriptor;
    e->viewport = MakeMTLViewport(0, 0, double(drawable->width), double(drawable->height), 0, 1);
    return autorelease(add(std::move(e)));
}

void CommandBuffer::commit()
{
    committed = true;
    if (const Drawable* drawable = as<Drawable>(presented))
        if (View* v = as<View>(drawable->view))
            v->present(presented);
}

void RenderCommandEncoder::draw(MTLPrimitiveType type, int64_t start, int64_t count)
{
    Device* d = as<Device>(device);
    const auto* state = as<RenderPipelineState>(pipeline);
    const auto* pd = as<RenderPassDescriptor>(pass);
    const Drawable* drawable = pd ? as<Drawable>(pd->drawable) : nullptr;
    const uint32_t mode = glPrimitive(type);
    if (ended || !d || !state || !drawable || mode == 0 || start < 0 || count <= 0 || !d->makeCurrent())
        return;
    QOpenGLFunctions_3_3_Core* gl = d->gl();
    gl->glBindFramebuffer(GL_FRAMEBUFFER, drawable->framebuffer);
    // The viewport's origin is its top-left corner in drawable pixels, y downward; a negative extent
    // mirrors the picture in that direction.
    const double left = std::min(viewport.originX, viewport.originX + viewport.width);
    const double top = std::min(viewport.originY, viewport.originY + viewport.height);
    const double w = std::abs(viewport.width);
    const double h = std::abs(viewport.height);
    // GL's row 0 is the drawable's top row (see kVertexPrelude), so the viewport's top is its GL origin.
    gl->glViewport(GLint(std::lround(left)), GLint(std::lround(top)), GLsizei(std::lround(w)), GLsizei(std::lround(h)));
    gl->glUseProgram(state->program);
    for (int i = 0; i < 2; ++i) {
        // Whole words, at least one: the buffer texture reads 32 bits at a time.
        std::vector<uint8_t>& bytes = vertexBytes[i];
        if (bytes.size() < 4 || bytes.size() % 4 != 0)
            bytes.resize(std::max<size_t>(4, (bytes.size() + 3) / 4 * 4), 0);
        // The same bytes again (the viewport's size, at every draw) are in the buffer already.
        if (bytes == d->bufferBytes[i])
            continue;
        gl->glBindBuffer(GL_TEXTURE_BUFFER, d->bufferObjects[i]);
        gl->glBufferData(GL_TEXTURE_BUFFER, GLsizeiptr(bytes.size()), bytes.data(), GL_STREAM_DRAW);
        d->bufferBytes[i] = bytes;
    }
    const Texture* texture = as<Texture>(fragmentTexture);
    gl->glBindTexture(GL_TEXTURE_2D, texture ? texture->name : 0);
    gl->glBindSampler(0, state->nearestSampling ? d->nearestSampler : 0);
    gl->glUniform2f(state->viewportSign, viewport.width < 0 ? -1.f : 1.f, viewport.height < 0 ? 1.f : -1.f);
    gl->glBindVertexArray(d->vertexArray);
    gl->glDrawArrays(mode, GLint(start), GLsizei(count));
    gl->glBindVertexArray(0);
    ++draws;
}

int64_t RenderCommandEncoder::draws = 0;

// ---- The view

View::~View()
{
    delete widget.data();
    release(drawable);
}

void View::init(const QRectF& f, Handle dev)
{
    device = dev;
    setFrame(f);
}

void View::addToWidget(QWidget* parent)
{
    if (!parent || widget)
        return;
    widget = new ViewWidget(parent, self);
    widget->setGeometry(frame.toAlignedRect());
    widget->show();
    timer = new QTimer(widget);
    timer->setInterval(16);
    QObject::connect(timer, &QTimer::timeout, [h = self] {
        if (View* v = as<View>(h); v && v->widget && v->widget->isVisible() && !v->drawsOnDemand())
            v->draw();
    });
    timer->start();
    setFrame(frame); // the drawable follows the screen's pixel density
}

void View::setFrame(const QRectF& f)
{
    frame = f;
    const double ratio = widget ? widget->devicePixelRatioF() : 1.0;
    if (widget)
        widget->setGeometry(f.toAlignedRect());
    setDrawableSize({std::floor(f.width() * ratio), std::floor(f.height() * ratio)});
}

void View::setDrawableSize(const AllRuntimeFunctions::CGSize& size)
{
    if (size.width == drawableSize.width && size.height == drawableSize.height)
        return;
    drawableSize = size;
    const Handle sel = sel_registerName(QStringLiteral("mtkView:drawableSizeWillChange:"));
    const Method m = findMethod(delegate, sel);
    if (m.imp && m.types == QLatin1String("v@:@{CGSize}"))
        reinterpret_cast<void (*)(int64_t, int64_t, int64_t, AllRuntimeFunctions::CGSize)>(m.imp)(delegate, sel, self,
                                                                                               size);
}

void View::draw()
{
    ++framesDrawn;
    const Handle sel = sel_registerName(QStringLiteral("drawInMTKView:"));
    const Method m = findMethod(delegate, sel);
    if (m.imp && m.types == QLatin1String("v@:@"))
        reinterpret_cast<void (*)(int64_t, int64_t, int64_t)>(m.imp)(delegate, sel, self);
    drainAutoreleasePool();
}

void View::setNeedsDisplay()
{
    lastAsked.start();
    if (!widget || drawQueued)
        return;
    drawQueued = true;
    QMetaObject::invokeMethod(
        widget.data(),
        [h = self] {
            if (View* v = as<View>(h)) {
                v->drawQueued = false;
                if (v->widget && v->widget->isVisible())
                    v->draw();
            }
        },
        Qt::QueuedConnection);
}

bool View::drawsOnDemand() const
{
    return lastAsked.isValid() && !lastAsked.hasExpired(kOwnCadenceAfterMs);
}

Handle View::currentDrawable()
{
    const int64_t w = int64_t(drawableSize.width);
    const int64_t h = int64_t(drawableSize.height);
    if (const Drawable* existing = as<Drawable>(drawable); existing && existing->width == w && existing->height == h)
        return drawable;
    release(drawable);
    drawable = 0;
    Device* d = as<Device>(device);
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384 || !d || !d->makeCurrent())
        return 0;
    auto dr = std::make_unique<Drawable>();
    dr->device = device;
    dr->view = self;
    dr->width = w;
    dr->height = h;
    QOpenGLFunctions_3_3_Core* gl = d->gl();
    // Every pass clears its drawable first: kept storage serves as well as new.
    dr->colour = d->newStorage(w, h);
    gl->glGenFramebuffers(1, &dr->framebuffer);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, dr->framebuffer);
    gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, dr->colour, 0);
    if (gl->glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return 0;
    drawable = add(std::move(dr));
    return drawable;
}

Handle View::currentRenderPassDescriptor()
{
    const Handle dr = currentDrawable();
    if (!dr)
        return 0;
    auto pass = std::make_unique<RenderPassDescriptor>();
    pass->drawable = dr;
    pass->clearColor = clearColor;
    return autorelease(add(std::move(pass)));
}

void View::present(Handle presentedDrawable)
{
    const Drawable* dr = as<Drawable>(presentedDrawable);
    if (!dr || dr->view != self)
        return;
    const Handle before = presentedImage.presented(presentedDrawable);
    // The next frame goes into the drawable shown before, which nothing reads any more.
    if (drawable == presentedDrawable) {
        drawable = before;
    } else if (before && before != drawable) {
        release(before);
    }
    if (widget)
        widget->update();
}

// ---- The presented frame

PresentedFrame::~PresentedFrame()
{
    release(m_drawable);
}

Handle PresentedFrame::presented(Handle drawable)
{
    m_read = false;
    if (drawable == m_drawable)
        return 0;
    const Handle before = m_drawable;
    m_drawable = drawable;
    return before;
}

bool PresentedFrame::isNull() const
{
    return !as<Drawable>(m_drawable);
}

const QImage& PresentedFrame::image() const
{
    if (!m_read) {
        if (Drawable* dr = as<Drawable>(m_drawable))
            dr->readBack(m_image);
        else
            m_image = QImage();
        m_read = true;
    }
    return m_image;
}

} // namespace MetalGL
