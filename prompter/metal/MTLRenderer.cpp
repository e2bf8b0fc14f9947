// The GPU renderer: set-up, pipelines, the frame and its layers.
#include "MTLRenderer.h"

#include "FTControl.h"
#include "Graphics.h"
#include "IPrompterToolbar.h"
#include "MessageDialogService.h"
#include "Numeric.h"
#include "Picture.h"
#include "PrompterBandTile.h"
#include "RuntimeException.h"
#include "clsPrompter.h"
#include "clsPrompterDoc.h"
#include "mPreferences.h"

#include <QImage>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>

using namespace MetalKitModule;

namespace {

constexpr int64_t kBand = PrompterBandTile::kBand;

void showMessage(const QString& text)
{
    MessageDialogService::Request r;
    r.message = text;
    r.actionCaption = QStringLiteral("OK");
    MessageDialogService::instance().ShowModal(r);
}

} // namespace

const QString& MTLRenderer::PrimitiveShaderSource()
{
    // Vertex list at buffer 0 (x, y, 8 bytes of padding, then r, g, b, a: 8 words a vertex), viewport
    // size at buffer 1; positions are pixels from the viewport's centre.
    static const QString source = QStringLiteral(R"(
#function vertex vertexShader
out vec4 vertexColour;
void main()
{
    int base = gl_VertexID * 8;
    vec2 position = vec2(mtl_float(mtl_vertexBuffer0, base), mtl_float(mtl_vertexBuffer0, base + 1));
    vec2 viewportSize = vec2(float(mtl_uint(mtl_vertexBuffer1, 0)), float(mtl_uint(mtl_vertexBuffer1, 1)));
    gl_Position = vec4(position / (viewportSize / 2.0), 0.0, 1.0);
    vertexColour = vec4(mtl_float(mtl_vertexBuffer0, base + 4), mtl_float(mtl_vertexBuffer0, base + 5),
                        mtl_float(mtl_vertexBuffer0, base + 6), mtl_float(mtl_vertexBuffer0, base + 7));
}
#function fragment fragmentShader
in vec4 vertexColour;
out vec4 colour;
void main()
{
    colour = vertexColour;
}
)");
    return source;
}

const QString& MTLRenderer::TextureShaderSource()
{
    // Vertex list at buffer 0 (x, y, u, v: 4 words a vertex), viewport size at buffer 1, texture 0.
    static const QString source = QStringLiteral(R"(
#function vertex vertexShader
out vec2 textureCoordinate;
void main()
{
    int base = gl_VertexID * 4;
    vec2 position = vec2(mtl_float(mtl_vertexBuffer0, base), mtl_float(mtl_vertexBuffer0, base + 1));
    vec2 viewportSize = vec2(float(mtl_uint(mtl_vertexBuffer1, 0)), float(mtl_uint(mtl_vertexBuffer1, 1)));
    gl_Position = vec4(position / (viewportSize / 2.0), 0.0, 1.0);
    textureCoordinate = vec2(mtl_float(mtl_vertexBuffer0, base + 2), mtl_float(mtl_vertexBuffer0, base + 3));
}
#function fragment samplingShader
in vec2 textureCoordinate;
out vec4 colour;
void main()
{
    colour = texture(mtl_fragmentTexture0, textureCoordinate);
}
)");
    return source;
}

const QString& MTLRenderer::TileShaderSource()
{
    // The texture program's vertex stage; the fragment stage takes the texel under the pixel. For a quad
    // drawn one texel to one pixel this is what linear sampling gives at the texel's centre, for less work:
    // a plain nearest sample, which a software rasterizer draws on its fast path for textured rectangles.
    static const QString source = QString(TextureShaderSource()).section(QStringLiteral("#function fragment"), 0, 0) +
                                  QStringLiteral(R"(#function fragment copyShader
#sampler nearest
in vec2 textureCoordinate;
out vec4 colour;
void main()
{
    colour = texture(mtl_fragmentTexture0, textureCoordinate);
}
)");
    return source;
}

MTLRenderer::MTLRenderer() : MTLViewDelegateZNT(QStringLiteral("MyMTLRender"))
{
    pScaleFactor = 1.0;
}

int64_t MTLRenderer::ControlsHeight() const
{
    return pShowToolbar && pPrompter ? pPrompter->ControlsHeight() : 0;
}

void MTLRenderer::Internal_DrawableSizeWillChange(const AllRuntimeFunctions::CGSize& size)
{
    MTLViewDelegateZNT::Internal_DrawableSizeWillChange(size);
    pViewWidth = Numeric::truncToInt64(size.width);
    pViewHeight = Numeric::truncToInt64(size.height);
    pViewCenterX = double(pViewWidth) / 2;
    pViewCenterY = double(pViewHeight) / 2;
    pSize = size;
    pViewPointMB = AllRuntimeFunctions::MakeArrayUInteger({pViewWidth, pViewHeight});
}

void MTLRenderer::Internal_Init()
{
    Init_PrimativeLibrary();
    Init_TextureLibrary();
    pTexture_Time = std::make_shared<MTLTextureHB>(160, 64, pDevice);
    if (pTexture_Time->TextureWidth() == 0 || pTexture_Time->TextureHeight() == 0)
        pTexture_Time.reset();
    MTLViewDelegateZNT::Internal_Init();
}

std::shared_ptr<MTLRenderPipelineStateZNT> MTLRenderer::BuildPipeline(const QString& source, const QString& fragmentName,
                                                                      bool report)
{
    int64_t error = 0;
    const auto fail = [report](const char* message) {
        if (report)
            showMessage(QString::fromLatin1(message));
        return nullptr;
    };
    auto library = requireObject(pDevice, "device")->newLibraryWithSourceOptionsError(source, nullptr, error);
    if (error != 0)
        return fail("Failed to load shader library");
    if (!library)
        return fail("Failed to create library");
    // The pipeline keeps what it needs of the library's functions: the library goes when it is made.
    const auto releaseLibrary = qScopeGuard([&library] { library->release(); });
    auto vertexFunction = library->newFunctionWithName(QStringLiteral("vertexShader"));
    if (!vertexFunction)
        return fail("Failed to create vertex function");
    auto fragmentFunction = library->newFunctionWithName(fragmentName);
    if (!fragmentFunction)
        return fail("Failed to create fragment function");
    auto desc = std::make_shared<MTLRenderPipelineDescriptorZNT>();
    desc->setVertexFunction(vertexFunction);
    desc->setFragmentFunction(fragmentFunction);
    desc->colorAttachments()->objectAtIndexedSubscript(0)->setPixelFormat(requireObject(pView, "view")->colorPixelFormat());
    auto state = pDevice->newRenderPipelineStateWithDescriptorError(desc, error);
    if (error != 0)
        fail("failed to create pipeline state");
    return state;
}

void MTLRenderer::Init_PrimativeLibrary()
{
    pPipelineStatePrimatives = BuildPipeline(PrimitiveSource(), QStringLiteral("fragmentShader"));
}

void MTLRenderer::Init_TextureLibrary()
{
    pPipelineStateTextures = BuildPipeline(TextureSource(), QStringLiteral("samplingShader"));
    // Without it the tiles take the texture pipeline: only what a frame costs depends on it, so a failure
    // is not shown.
    pPipelineStateTiles = BuildPipeline(TileShaderSource(), QStringLiteral("copyShader"), false);
}

MTLViewport MTLRenderer::FrameViewport() const
{
    const double W = pSize.width;
    const double H = pSize.height;
    return MakeMTLViewport(pHorizontalMirror ? W : 0, pVerticalMirror ? H : 0, pHorizontalMirror ? -W : W,
                           pVerticalMirror ? -H : H, -1, 1);
}

void MTLRenderer::Internal_DrawInView()
{
    if (!pView || !pCommandQueue)
        return; // cleaned up: a late frame draws nothing
    pView->setClearColor(ColorToMTLClearColor(mPreferences::PrompterBackgroundColor()));
    auto commandBuffer = pCommandQueue->commandBuffer();
    if (!commandBuffer)
        return;
    auto pass = pView->currentRenderPassDescriptor();
    if (!pass) {
        commandBuffer->commit();
        return;
    }
    auto encoder = commandBuffer->renderCommandEncoderWithDescriptor(pass);
    if (!encoder) {
        commandBuffer->commit();
        return;
    }
    encoder->setViewport(FrameViewport());
    // A layer must never get a missing pipeline: without both, the frame shows the clear colour alone.
    if (pPrompter && HasPipelines())
        Render(encoder);
    encoder->endEncoding();
    commandBuffer->presentDrawable(pView->currentDrawable());
    commandBuffer->commit();
}

void MTLRenderer::Reset()
{
    pResetText = true;
    pLastToolbarVersion = -1;
    pTimeBox.Invalidate();
}

void MTLRenderer::SetupSource(const std::shared_ptr<MTLRenderer>& source)
{
    pSourceRenderer = source;
}

void MTLRenderer::CleanUp()
{
    // A pipeline holds a linked program and the driver's compiled code for it: freed with the renderer.
    for (std::shared_ptr<MTLRenderPipelineStateZNT>* state :
         {&pPipelineStatePrimatives, &pPipelineStateTextures, &pPipelineStateTiles}) {
        if (*state)
            (*state)->release();
        state->reset();
    }
    pCommandQueue.reset();
    pDevice.reset();
    pPrompter.reset();
    pRowBuffer.reset();
    pSourceRenderer.reset();
    pTempTile.reset();
    if (pTexture_Controls) {
        pTexture_Controls->CleanUp();
        pTexture_Controls.reset();
    }
    if (pTexture_Time) {
        pTexture_Time->CleanUp();
        pTexture_Time.reset();
    }
    DropTextTiles();
    pIdleBands.clear();
    pTimeBox.Clear();
    pView.reset();
    pViewPointMB.reset();
}

void MTLRenderer::DropTextTiles()
{
    for (std::vector<std::shared_ptr<MTLTileHB>>* ring : {&pTiles, &pSpareTiles}) {
        for (std::shared_ptr<MTLTileHB>& tile : *ring) {
            if (tile) {
                tile->CleanUp();
                tile.reset();
            }
        }
        ring->clear();
    }
    // The regions are gone: the sheets' textures can go.
    for (const std::shared_ptr<MTLTextureHB>& sheet : pSheets)
        sheet->CleanUp();
    pSheets.clear();
    pRowsPerSheet = 0;
    pSheetRows = 0;
    pSheetColumns = 0;
}

bool MTLRenderer::UseSheet(bool wanted, int64_t rows, int64_t columns)
{
    const bool onSheets = !pSheets.empty();
    if (onSheets && wanted && pSheetRows == rows && pSheetColumns == columns)
        return true;
    if (!onSheets && (!wanted || (rows == pRefusedRows && columns == pRefusedColumns)))
        return false;
    DropTextTiles();
    pResetText = true;
    if (!wanted)
        return false;
    // One row more than the slots: the spare row's; at most 8 MB a sheet.
    const int64_t rowBytes = columns * kBand * kBand * 4;
    const int64_t perSheet = std::max<int64_t>(1, (int64_t(8) << 20) / rowBytes);
    for (int64_t first = 0; first < rows + 1; first += perSheet) {
        // Stored in a picture's order of channels, so that a band is copied in unconverted.
        auto sheet =
            MTLTextureHB::MakeSheet(columns * kBand, std::min(perSheet, rows + 1 - first) * kBand, pDevice, true);
        if (sheet->TextureWidth() == 0) {
            DropTextTiles();
            pRefusedRows = rows;
            pRefusedColumns = columns;
            return false;
        }
        pSheets.push_back(sheet);
    }
    pRowsPerSheet = perSheet;
    pSheetRows = rows;
    pSheetColumns = columns;
    const auto region = [&](int64_t row, int64_t column) {
        auto tile = std::make_shared<MTLTileHB>(*pSheets[size_t(row / perSheet)], column * kBand,
                                                (row % perSheet) * kBand, kBand, kBand);
        tile->iTileNo = -1;
        return tile;
    };
    pTiles.resize(size_t(rows * columns));
    for (int64_t s = 0; s < rows; ++s)
        for (int64_t k = 0; k < columns; ++k)
            pTiles[size_t(s * columns + k)] = region(s, k);
    pSpareTiles.resize(size_t(columns));
    for (int64_t k = 0; k < columns; ++k)
        pSpareTiles[size_t(k)] = region(rows, k);
    return true;
}

// ---- Layers

void MTLRenderer::Render(const std::shared_ptr<MTLRenderCommandEncoderZNT>& encoder)
{
    clsPrompter& p = *pPrompter;
    const double VH = double(pViewHeight) / pScaleFactor;
    const double Hp = double(p.Height());

    if (pSourceRenderer && pSourceRenderer->pPrompter && pSourceRenderer->HasPipelines())
        pSourceRenderer->RenderText(encoder, *this);
    else
        RenderText(encoder, *this);
    if (p.PointerType == clsPrompter::enPointerType::Arrow)
        RenderCue(encoder, double(p.CuePosition()) / Hp * VH);
    if (p.ShowProgress)
        RenderProgress(encoder);
    if (p.InCueAdjustmentRegion(p.MouseX, Numeric::truncToInt64(double(p.MouseY) / Hp * VH))) {
        double y = double(p.MouseY);
        if (pVerticalMirror && ViewMode != Talent)
            y = Hp - double(p.MouseY);
        RenderCueAdjustment(encoder, Numeric::truncToInt64(y / Hp * VH));
    }
    if (p.ShowTimeElapsed || p.ShowTimeRemaining)
        RenderTime(encoder);
    if (pShowToolbar && p.AreControlsVisible()) {
        if (pHorizontalMirror || pVerticalMirror)
            encoder->setViewport(MakeMTLViewport(0, 0, pSize.width, pSize.height, -1, 1));
        RenderToolbar(encoder);
    }
}

MTLRenderer::BandKey MTLRenderer::CurrentBandKey(int64_t columns) const
{
    clsPrompter& p = *pPrompter;
    const std::shared_ptr<clsPrompterDoc>& doc = requireObject(p.Doc(), "prompter document");
    BandKey key;
    key.document = doc.get();
    key.layout = doc->LayoutVersion();
    key.columns = columns;
    key.leftMargin = p.LeftMarginWidth();
    key.background = p.BackgroundColor;
    return key;
}

void MTLRenderer::RenderText(const std::shared_ptr<MTLRenderCommandEncoderZNT>& encoder, const MTLRenderer& target)
{
    try {
        clsPrompter& p = *pPrompter;
        clsPrompterDoc& doc = *requireObject(p.Doc(), "prompter document");
        FTControl& control = *requireObject(doc.parentControl, "prompter document control");
        // The ring covers the hidden control's display, which the pane sizes from the frame, and never less
        // than the drawable in points.
        const int64_t W = std::max(control.getDisplayWidth(),
                                   Numeric::truncToInt64(std::ceil(double(pViewWidth) / pScaleFactor)));
        const int64_t H = std::max(control.getDisplayHeight(),
                                   Numeric::truncToInt64(std::ceil(double(pViewHeight) / pScaleFactor)));

        if (pTempTile && pTempTile->width() != kBand)
            pTempTile.reset();
        if (!pTempTile)
            pTempTile = std::make_shared<Picture>(kBand, kBand);

        const int64_t pos = int64_t(std::llround(p.Position()));
        const int64_t off = pos % kBand; // with the sign of pos
        const int64_t K = (pos - off) / kBand;
        const int64_t columns = W / kBand + 1;
        const int64_t rows = H / kBand + 2;
        if (W < 0 || H < 0)
            throw OutOfBoundsException(QStringLiteral("no text tiles for a control of %1 × %2").arg(W).arg(H));
        const int64_t count = rows * columns;
        // A new layout, document, margin, background or ring width makes every band drawn before it stale.
        const BandKey key = CurrentBandKey(columns);
        if (key != pRingKey) {
            pRingKey = key;
            pResetText = true;
        }

        // A tile texel is one point: at a scale of 1 it covers exactly one pixel, and is copied.
        const bool copied = pScaleFactor == 1.0 && pPipelineStateTiles;
        if (&target != this && (target.pViewWidth != pViewWidth || target.pViewHeight != pViewHeight))
            pTextShownScaled = true;
        const bool sheet = UseSheet(copied && !pTexturePerTile && !pTextShownScaled, rows, columns);
        const auto make = [this] { return std::make_shared<MTLTileHB>(kBand, kBand, pDevice); };
        PrompterBandTile::ResizeRing(pTiles, count, pResetText, make);
        // The spare row follows the ring's width; what it holds is as stale as the ring after a reset.
        PrompterBandTile::ResizeRing(pSpareTiles, columns, pResetText, make);
        if (pResetText)
            pSpareKey = key;
        if (!pRowBuffer || pRowBuffer->width() != columns * kBand || pRowBuffer->height() != kBand)
            pRowBuffer = std::make_shared<Picture>(columns * kBand, kBand);

        // A script scrolled above its start has negative bands; their slot still lies in the ring.
        const auto firstOf = [&](int64_t i) { return (((K + i) % rows + rows) % rows) * columns; };
        // Whether row i lies in the drawable at all, mirrored or not: a row or column of the ring wholly
        // outside it (the last column when the width is a whole number of tiles, the last row for most
        // positions) is placed but not drawn.
        const auto topOf = [&](int64_t i) { return ToScreenScale(double(i * kBand - off)); };
        const auto shows = [&](int64_t i) {
            return topOf(i) < double(pViewHeight) && topOf(i) + ToScreenScale(kBand) > 0;
        };
        // Every band the frame shows is in its tiles before the first draw: a texture the frame has drawn
        // from is written only once the rasterizer has finished with it, so an upload after a draw from the
        // sheet would wait for the frame so far.
        pIdleBands.clear();
        for (int64_t i = 0; i < rows; ++i) {
            const int64_t band = K + i;
            const int64_t first = firstOf(i);
            if (pTiles[size_t(first)]->iTileNo != band * columns || pResetText) {
                if (!pResetText && SpareHolds(band)) {
                    // Drawn ahead: the spare row takes the slot and keeps the band the slot lets go of. Column
                    // for column, so a slot's tiles still lie side by side in one row of the sheet.
                    std::swap_ranges(pTiles.begin() + first, pTiles.begin() + first + columns, pSpareTiles.begin());
                } else if (shows(i)) {
                    PrompterBandTile::DrawBand(*pRowBuffer, doc, band, p.BackgroundColor);
                    CreateRowTiles(*pRowBuffer, i, first, K, columns);
                    ++pBandsDrawn;
                } else {
                    // Out of sight: drawn when the event loop is idle, or by the frame that first shows it.
                    for (int64_t k = 0; k < columns; ++k)
                        pTiles[size_t(first + k)]->iTileNo = -1;
                    pIdleBands.leaveOut(band);
                }
            }
        }

        encoder->setRenderPipelineState(copied ? pPipelineStateTiles : pPipelineStateTextures);
        for (int64_t i = 0; i < rows; ++i) {
            const int64_t first = firstOf(i);
            const double top = topOf(i);
            const bool rowShown = shows(i);
            for (int64_t j = 0; j < columns; ++j) {
                MTLTileHB& tile = *pTiles[size_t(first + j)];
                const double left = ToScreenScale(double(j * kBand));
                tile.SetRenderBounds(ToPositionX(left), ToPositionY(top), ToScreenScale(kBand), ToScreenScale(kBand));
                if (!sheet && rowShown && left < double(pViewWidth))
                    tile.Render(encoder, pViewPointMB);
            }
            if (sheet && rowShown) {
                const MTLTileHB& tile = *pTiles[size_t(first)];
                const auto holder = std::find_if(pSheets.begin(), pSheets.end(), [&](const auto& s) {
                    return s->Texture() == tile.Texture();
                });
                if (holder == pSheets.end())
                    throw OutOfBoundsException(QStringLiteral("band %1 lies on no sheet").arg(K + i));
                MTLTextureHB& onSheet = **holder;
                onSheet.SetClip(0, double(tile.RegionY()), double(columns * kBand), double(kBand));
                onSheet.SetRenderBounds(ToPositionX(0), ToPositionY(top), ToScreenScale(double(columns * kBand)),
                                        ToScreenScale(kBand));
                onSheet.Render(encoder, pViewPointMB);
            }
        }
        pResetText = false;
        if (pos != pLastPos)
            pDirection = pos > pLastPos ? 1 : -1;
        pLastPos = pos;
        pTopBand = K;
        pRingRows = rows;
        pIdleBands.setBackward(pDirection < 0);
        if (!SpareHolds(NextBand()))
            pIdleBands.expect(NextBand());
        if (!pIdleBands.empty())
            pIdle.request();
    } catch (const std::exception&) {
    }
}

int64_t MTLRenderer::NextBand() const
{
    return pDirection >= 0 ? pTopBand + pRingRows : pTopBand - 1;
}

bool MTLRenderer::SpareHolds(int64_t band) const
{
    const int64_t columns = pRingKey.columns;
    return columns > 0 && int64_t(pSpareTiles.size()) == columns && pSpareKey == pRingKey &&
           pSpareTiles.front()->iTileNo == band * columns;
}

bool MTLRenderer::DrawAhead()
{
    std::shared_ptr<MTLTileHB>* tiles = nullptr;
    const int64_t columns = pRingKey.columns;
    try {
        if (!pPrompter || pTiles.empty() || pResetText || !pRowBuffer || !pTempTile || pRingRows == 0)
            return false;
        clsPrompter& p = *pPrompter;
        // Anything changed since the last frame: that frame's successor starts over, and asks again.
        if (CurrentBandKey(columns) != pRingKey || int64_t(pSpareTiles.size()) != columns ||
            int64_t(pTiles.size()) != pRingRows * columns || pRowBuffer->width() != columns * kBand) {
            pIdleBands.clear();
            return false;
        }
        int64_t band = 0;
        bool leftOut = false;
        while (!tiles && pIdleBands.take(band, leftOut)) {
            if (leftOut) {
                // Into its slot, unless a frame has drawn it since or the ring has moved on.
                const int64_t first = ((band % pRingRows + pRingRows) % pRingRows) * columns;
                if (band >= pTopBand && band < pTopBand + pRingRows && pTiles[size_t(first)]->iTileNo == -1)
                    tiles = pTiles.data() + first;
            } else if (!SpareHolds(band)) {
                tiles = pSpareTiles.data();
            }
        }
        if (!tiles)
            return false;
        // Marked empty first: a failure half-way leaves no half-drawn band that looks whole.
        for (int64_t k = 0; k < columns; ++k)
            tiles[k]->iTileNo = -1;
        PrompterBandTile::DrawBand(*pRowBuffer, *p.Doc(), band, p.BackgroundColor);
        CutBand(*pRowBuffer, tiles, band, columns);
        if (!leftOut)
            pSpareKey = pRingKey;
        ++pBandsDrawn;
    } catch (const std::exception&) {
        if (tiles)
            for (int64_t k = 0; k < columns; ++k)
                tiles[k]->iTileNo = -1;
        return false;
    }
    return !pIdleBands.empty();
}

void MTLRenderer::CreateRowTiles(const Picture& rowPicture, int64_t rowIndex, int64_t firstTile, int64_t topBand,
                                 int64_t columns)
{
    CutBand(rowPicture, pTiles.data() + firstTile, rowIndex + topBand, columns);
}

bool MTLRenderer::CopyBand(const Picture& rowPicture, std::shared_ptr<MTLTileHB>* tiles, int64_t band, int64_t columns)
{
    clsPrompter& p = *pPrompter;
    if (pSheets.empty() || p.BackgroundColor.alpha() != 0 || rowPicture.isNull() || columns <= 0)
        return false;
    const auto holder = std::find_if(pSheets.begin(), pSheets.end(),
                                     [&](const auto& s) { return s->Texture() == tiles[0]->Texture(); });
    if (holder == pSheets.end())
        return false;
    for (int64_t c = 0; c < columns; ++c) {
        const MTLTileHB& tile = *tiles[c];
        if (!tile.IsRegion() || tile.Texture() != tiles[0]->Texture() || tile.TextureWidth() != kBand ||
            tile.TextureHeight() != kBand)
            return false;
    }
    thread_local std::vector<PrompterBandTile::SheetBlock> copies;
    thread_local std::vector<PrompterBandTile::SheetBlock> fills;
    const auto place = [&](int64_t k, int64_t& x, int64_t& y) {
        x = tiles[k]->RegionX();
        y = tiles[k]->RegionY();
    };
    const QImage& image = rowPicture.image();
    // The blocks lie within the picture and the sheet, so nothing fails after this.
    if (!PrompterBandTile::PlanSheetCopies(image, p.LeftMarginWidth(), 0, columns, place, copies, fills))
        return false;
    MTLTextureHB& sheet = **holder;
    for (const PrompterBandTile::SheetBlock& c : copies)
        sheet.CopyOpaque(image, c.src, 0, c.x, c.y, c.w, kBand);
    for (const PrompterBandTile::SheetBlock& f : fills)
        sheet.FillOpaque(p.BackgroundColor.rgb(), f.x, f.y, f.w, kBand);
    for (int64_t c = 0; c < columns; ++c) {
        tiles[c]->TakeImage(kBand, kBand);
        tiles[c]->iTileNo = c + columns * band;
    }
    return true;
}

void MTLRenderer::CutBand(const Picture& rowPicture, std::shared_ptr<MTLTileHB>* tiles, int64_t band, int64_t columns)
{
    // On the sheet the band's columns go in straight from the picture's rows, several tiles in one upload.
    if (CopyBand(rowPicture, tiles, band, columns))
        return;
    clsPrompter& p = *pPrompter;
    Graphics& g = pTempTile->graphics();
    for (int64_t c = 0; c < columns; ++c) {
        PrompterBandTile::Draw(g, rowPicture, c, p.LeftMarginWidth(), p.BackgroundColor);
        MTLTileHB& tile = *tiles[c];
        tile.UpdateImage(pTempTile);
        tile.iTileNo = c + columns * band;
    }
}

void MTLRenderer::DrawColoured(const std::shared_ptr<MTLRenderCommandEncoderZNT>& encoder,
                               const std::vector<vertex_pos_col>& vertices, MTLPrimitiveType type)
{
    const MemoryBlockPtr block = vertex_pos_col_ToMemoryBlock(vertices);
    encoder->setVertexBytes_length_atIndex(block, int64_t(block->size()), 0);
    encoder->setVertexBytes_length_atIndex(pViewPointMB, int64_t(requireObject(pViewPointMB, "viewport size")->size()), 1);
    encoder->drawPrimitives_VertexStart_VertexCount(type, 0, int64_t(vertices.size()));
}

void MTLRenderer::RenderCue(const std::shared_ptr<MTLRenderCommandEncoderZNT>& encoder, double y)
{
    clsPrompter& p = *pPrompter;
    const double s = std::min(1.0, (double(pViewWidth) / pScaleFactor) / double(p.Width()));
    const Color c = p.CueColor;
    const double r = c.red() / 255.0, g = c.green() / 255.0, b = c.blue() / 255.0;
    auto at = [&](double x, double yy) {
        return vertex_pos_col{ToPositionX(ToScreenScale(x)), ToPositionY(ToScreenScale(yy)), r, g, b, 1};
    };
    std::vector<vertex_pos_col> v = {at(40 * s, y),           at(30 * s, y + 14 * s), at(20 * s, y + 14 * s),
                                     at(40 * s, y),           at(20 * s, y + 14 * s), at(30 * s, y)};
    encoder->setRenderPipelineState(pPipelineStatePrimatives);
    DrawColoured(encoder, v, MTLPrimitiveTypeTriangle);
    const double step = ToScreenScale(13 * s);
    for (vertex_pos_col& vx : v)
        vx.x += step;
    DrawColoured(encoder, v, MTLPrimitiveTypeTriangle);
    const double Yc = ToPositionY(ToScreenScale(y));
    for (vertex_pos_col& vx : v)
        vx.y = Yc - (vx.y - Yc);
    DrawColoured(encoder, v, MTLPrimitiveTypeTriangle);
    for (vertex_pos_col& vx : v)
        vx.x -= step;
    DrawColoured(encoder, v, MTLPrimitiveTypeTriangle);
}

void MTLRenderer::RenderCueAdjustment(const std::shared_ptr<MTLRenderCommandEncoderZNT>& encoder, int64_t y)
{
    RenderCue(encoder, double(y));
    clsPrompter& p = *pPrompter;
    const double s = std::min(1.0, (double(pViewWidth) / pScaleFactor) / double(p.Width()));
    const Color c = p.CueColor;
    const double r = c.red() / 255.0, g = c.green() / 255.0, b = c.blue() / 255.0;
    const double yy = ToPositionY(ToScreenScale(double(y)));
    const double right = double(pViewWidth) / pScaleFactor - double(p.RightMarginWidth());
    DrawColoured(encoder,
                 {{ToPositionX(ToScreenScale(53 * s)), yy, r, g, b, 1}, {ToPositionX(ToScreenScale(right)), yy, r, g, b, 1}},
                 MTLPrimitiveTypeLine);
}

void MTLRenderer::RenderProgress(const std::shared_ptr<MTLRenderCommandEncoderZNT>& encoder)
{
    clsPrompter& p = *pPrompter;
    const double travel = double(Numeric::truncToInt64(ToScreenScale(double(p.Height() - ControlsHeight() - 10))));
    const double top = ToPositionY(double(Numeric::truncToInt64(p.ScriptPosition() * travel)) +
                                   ToScreenScale(double(ControlsHeight())));
    const double left = ToPositionX(0);
    const double width = ToScreenScale(20);
    const double height = ToScreenScale(10);
    const Color c = p.CueColor;
    const double r = c.red() / 255.0, g = c.green() / 255.0, b = c.blue() / 255.0;
    encoder->setRenderPipelineState(pPipelineStatePrimatives);
    DrawColoured(encoder,
                 {{left, top, r, g, b, 1},
                  {left + width, top, r, g, b, 1},
                  {left, top - height, r, g, b, 1},
                  {left + width, top, r, g, b, 1},
                  {left + width, top - height, r, g, b, 1},
                  {left, top - height, r, g, b, 1}},
                 MTLPrimitiveTypeTriangle);
}

void MTLRenderer::RenderTime(const std::shared_ptr<MTLRenderCommandEncoderZNT>& encoder)
{
    try {
        if (!pTexture_Time)
            return;
        pTimeBox.Update(*pPrompter, pScaleFactor,
                        [this](const std::shared_ptr<Picture>& picture) { pTexture_Time->UpdateImage(picture); });
        const int64_t w = TimeBoxPicture::PixelWidth(pScaleFactor);
        const int64_t h = TimeBoxPicture::PixelHeight(pScaleFactor);
        const double t = pVerticalMirror ? 0.0 : double(ControlsHeight());
        pTexture_Time->SetRenderBounds(ToPositionX(double(pViewWidth - w)), ToPositionY(ToScreenScale(t)), double(w),
                                       double(h));
        encoder->setRenderPipelineState(pPipelineStateTextures);
        pTexture_Time->Render(encoder, pViewPointMB);
    } catch (const std::exception&) {
    }
}

void MTLRenderer::RenderToolbar(const std::shared_ptr<MTLRenderCommandEncoderZNT>& encoder)
{
    try {
        clsPrompter& p = *pPrompter;
        std::shared_ptr<IPrompterToolbar> toolbar =
            p.UpdateControls(Numeric::truncToInt64(double(pViewWidth) / pScaleFactor));
        if (!toolbar)
            return;
        if (pTexture_Controls && pTexture_Controls->TextureWidth() < pViewWidth) {
            pTexture_Controls->CleanUp(); // a replaced texture is released at once
            pTexture_Controls.reset();
        }
        const bool isNew = !pTexture_Controls;
        if (toolbar->Version() != pLastToolbarVersion || isNew) {
            pLastToolbarVersion = toolbar->Version();
            if (!pTexture_Controls)
                pTexture_Controls = std::make_shared<MTLTextureHB>(
                    pViewWidth, Numeric::truncToInt64(ToScreenScale(double(ControlsHeight()))), pDevice);
            pTexture_Controls->UpdateImage(toolbar->DisplayOperatorPicture());
        }
        pTexture_Controls->SetRenderBounds(ToPositionX(0), ToPositionY(0), double(pViewWidth),
                                           ToScreenScale(double(ControlsHeight())));
        encoder->setRenderPipelineState(pPipelineStateTextures);
        pTexture_Controls->Render(encoder, pViewPointMB);
    } catch (const std::exception&) {
    }
}
