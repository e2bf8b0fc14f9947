// The GPU renderer of one prompter view: on every frame of its view it samples the scroll model and draws
// the background, the text from a ring of 128 × 128 tiles, the cue, progress and cue-adjustment markers,
// the time box and the operator toolbar, mirrored as set. Between frames it draws the band that scrolls in
// next into a spare row of tiles, so that a frame moves text already on the GPU instead of drawing it. A frame
// draws only the bands it shows: a slot out of sight that holds no valid band (after a reset, or in a new
// renderer) is drawn when the event loop is idle after the frame, or by the frame that first shows it.
//
// While a tile texel is one pixel (a scale factor of 1, the text shown in a view of its own size), the ring's
// tiles and the spare row are regions of a few sheet textures: a slot's tiles lie side by side in one row of
// a sheet, so one quad draws a whole band. A software rasterizer pays for every draw and every change of
// texture, and a frame would otherwise make one of each per tile. Every pixel centre then lies on a texel's
// centre, so the frame is the same pixel for pixel; otherwise each tile keeps a texture of its own.
#pragma once

#include "MTLTextureHB.h"
#include "MTLViewDelegateZNT.h"
#include "MetalKitModule.h"
#include "PrompterBandTile.h"
#include "TimeBoxPicture.h"

#include <QString>
#include <memory>
#include <vector>

class clsPrompter;
class Picture;

class MTLRenderer : public MTLViewDelegateZNT {
public:
    enum eViewModes : int64_t { Floating = 0, FullScreen = 1, FullScreenWithTalent = 2, Talent = 3 };

    MTLRenderer();

    virtual void CleanUp();
    // The next frame redraws every band, uploads the toolbar again and redraws the time picture.
    virtual void Reset();
    // From now on the text layer is `source`'s, drawn with this renderer's encoder.
    virtual void SetupSource(const std::shared_ptr<MTLRenderer>& source);

    std::shared_ptr<clsPrompter> Prompter() const { return pPrompter; }
    void setPrompter(const std::shared_ptr<clsPrompter>& p) { pPrompter = p; }
    double ScaleFactor() const { return pScaleFactor; }
    void setScaleFactor(double s) { pScaleFactor = s; }
    bool HorizontalMirror() const { return pHorizontalMirror; }
    void setHorizontalMirror(bool v) { pHorizontalMirror = v; }
    bool VerticalMirror() const { return pVerticalMirror; }
    void setVerticalMirror(bool v) { pVerticalMirror = v; }
    bool ShowToolbar() const { return pShowToolbar; }
    void setShowToolbar(bool v) { pShowToolbar = v; }
    int64_t ViewMode = Floating;
    // Whether the next frame redraws every text band (set by Reset).
    bool TextResetPending() const { return pResetText; }
    // Gives every text tile a texture of its own even where the sheet would serve; the next frame draws
    // every band again.
    void setTexturePerTile(bool v) { pTexturePerTile = v; }
    // Whether the text tiles are regions of the sheet, as the last text pass left them.
    bool TextTilesOnSheet() const { return !pSheets.empty(); }

    // Read-only views of the frame state, for the windows and the tests.
    int64_t ViewWidth() const { return pViewWidth; }
    int64_t ViewHeight() const { return pViewHeight; }
    double ViewCenterX() const { return pViewCenterX; }
    double ViewCenterY() const { return pViewCenterY; }
    const MemoryBlockPtr& ViewPointMB() const { return pViewPointMB; }
    const std::vector<std::shared_ptr<MTLTileHB>>& Tiles() const { return pTiles; }
    const std::shared_ptr<MTLTextureHB>& TimeTexture() const { return pTexture_Time; }
    const std::shared_ptr<Picture>& TimePicture() const { return pTimeBox.picture(); }
    bool HasPipelines() const { return pPipelineStatePrimatives && pPipelineStateTextures; }
    // The viewport a frame sets for the mirror flags: the far edge as origin and a negative extent.
    MetalKitModule::MTLViewport FrameViewport() const;
    // Bands drawn into pictures since construction (ahead of need too): what scrolling costs.
    int64_t BandsDrawn() const { return pBandsDrawn; }
    // The spare row of tiles: the band drawn ahead of need (its tiles' iTileNo name it, −1 for none).
    const std::vector<std::shared_ptr<MTLTileHB>>& SpareTiles() const { return pSpareTiles; }
    // One step of what the last frame left to the event loop, run between frames (a frame asks for it): a
    // band of the ring that frame left out of sight, drawn into its slot, or the band the scroll brings in
    // next, drawn into the spare row unless it holds it already. True while more is left to do.
    bool DrawAhead();

    static const QString& PrimitiveShaderSource();
    static const QString& TextureShaderSource();
    // The text tiles' program at a scale of 1: the texture program sampling the nearest texel, one to a pixel.
    static const QString& TileShaderSource();

protected:
    void Internal_DrawableSizeWillChange(const AllRuntimeFunctions::CGSize& size) override;
    void Internal_DrawInView() override;
    void Internal_Init() override;
    // The program texts compiled at set-up; replaced only to show how set-up reports a broken one.
    virtual QString PrimitiveSource() const { return PrimitiveShaderSource(); }
    virtual QString TextureSource() const { return TextureShaderSource(); }

private:
    void Init_PrimativeLibrary();
    void Init_TextureLibrary();
    // Failures are shown to the user when `report` is set.
    std::shared_ptr<MTLRenderPipelineStateZNT> BuildPipeline(const QString& source, const QString& fragmentName,
                                                             bool report = true);
    double ToPositionX(double x) const { return x - pViewCenterX; }
    double ToPositionY(double y) const { return double(pViewHeight) - y - pViewCenterY; }
    double ToScreenScale(double v) const { return v * pScaleFactor; }
    int64_t ControlsHeight() const;

    void Render(const std::shared_ptr<MTLRenderCommandEncoderZNT>& encoder);
    // The text layer into `target`'s frame: this renderer's own, or the frame of the renderer whose source
    // this one is.
    void RenderText(const std::shared_ptr<MTLRenderCommandEncoderZNT>& encoder, const MTLRenderer& target);
    // Makes the ring's tiles and the spare row regions of a sheet for a grid of rows × columns when `wanted`
    // and a sheet can be made, else leaves them textures of their own; true when they are regions. A change
    // of storage or of the grid drops every tile, so every band is drawn again.
    bool UseSheet(bool wanted, int64_t rows, int64_t columns);
    // Cleans up and drops every text tile, the spare row and the sheet.
    void DropTextTiles();
    void CreateRowTiles(const Picture& rowPicture, int64_t rowIndex, int64_t firstTile, int64_t topBand, int64_t columns);
    // Copies a drawn band straight into `columns` tiles from `tiles` that lie side by side on one sheet, as
    // CutBand would cut it; false, filling nothing, where that would not give what cutting gives (see
    // PrompterBandTile::PlanSheetCopies), or the tiles are not regions of a sheet.
    bool CopyBand(const Picture& rowPicture, std::shared_ptr<MTLTileHB>* tiles, int64_t band, int64_t columns);
    // Cuts a drawn band into `columns` tiles from `tiles`, which then hold band `band`.
    void CutBand(const Picture& rowPicture, std::shared_ptr<MTLTileHB>* tiles, int64_t band, int64_t columns);
    // What the tiles' images depend on beyond their band; tiles drawn under another key are stale.
    struct BandKey {
        const void* document = nullptr;
        int64_t layout = -1;
        int64_t columns = 0;
        double leftMargin = 0;
        Color background;
        bool operator==(const BandKey&) const = default;
    };
    BandKey CurrentBandKey(int64_t columns) const;
    // The band the scroll brings in next, and whether the spare row holds it for the ring's key.
    int64_t NextBand() const;
    bool SpareHolds(int64_t band) const;
    void RenderCue(const std::shared_ptr<MTLRenderCommandEncoderZNT>& encoder, double y);
    void RenderCueAdjustment(const std::shared_ptr<MTLRenderCommandEncoderZNT>& encoder, int64_t y);
    void RenderProgress(const std::shared_ptr<MTLRenderCommandEncoderZNT>& encoder);
    void RenderTime(const std::shared_ptr<MTLRenderCommandEncoderZNT>& encoder);
    void RenderToolbar(const std::shared_ptr<MTLRenderCommandEncoderZNT>& encoder);
    void DrawColoured(const std::shared_ptr<MTLRenderCommandEncoderZNT>& encoder,
                      const std::vector<MetalKitModule::vertex_pos_col>& vertices, MetalKitModule::MTLPrimitiveType type);

    std::shared_ptr<clsPrompter> pPrompter;
    double pScaleFactor = 1.0;
    bool pHorizontalMirror = false;
    bool pVerticalMirror = false;
    bool pShowToolbar = false;
    AllRuntimeFunctions::CGSize pSize;
    int64_t pViewWidth = 0;
    int64_t pViewHeight = 0;
    double pViewCenterX = 0;
    double pViewCenterY = 0;
    MemoryBlockPtr pViewPointMB;
    std::shared_ptr<MTLRenderPipelineStateZNT> pPipelineStatePrimatives;
    std::shared_ptr<MTLRenderPipelineStateZNT> pPipelineStateTextures;
    std::shared_ptr<MTLRenderPipelineStateZNT> pPipelineStateTiles; // nil when it could not be built
    std::vector<std::shared_ptr<MTLTileHB>> pTiles;
    std::shared_ptr<Picture> pRowBuffer;
    std::shared_ptr<Picture> pTempTile;
    bool pResetText = false;
    BandKey pRingKey; // what the ring's bands were drawn under
    std::shared_ptr<MTLTextureHB> pTexture_Time;
    TimeBoxPicture pTimeBox;
    std::shared_ptr<MTLTextureHB> pTexture_Controls;
    int64_t pLastToolbarVersion = 0;
    std::shared_ptr<MTLRenderer> pSourceRenderer;
    int64_t pBandsDrawn = 0;
    // The ring as the last text pass left it: its top band and rows, and which way the script moved.
    int64_t pTopBand = 0;
    int64_t pRingRows = 0;
    int64_t pLastPos = 0;
    int64_t pDirection = 1;
    // The spare row (columns tiles) and the key its band was drawn under.
    std::vector<std::shared_ptr<MTLTileHB>> pSpareTiles;
    BandKey pSpareKey;
    // The sheets the ring's tiles and the spare row are regions of, for a grid of pSheetRows × pSheetColumns:
    // sheet row r (slot r, the spare row after the slots) is row r mod pRowsPerSheet of sheet r ÷
    // pRowsPerSheet, column k at x = 128k. Several sheets of a few megabytes rather than one: memory that
    // large is mapped afresh for every new renderer, and a first frame paid for touching it. None while
    // each tile has a texture of its own.
    std::vector<std::shared_ptr<MTLTextureHB>> pSheets;
    int64_t pRowsPerSheet = 0;
    int64_t pSheetRows = 0;
    int64_t pSheetColumns = 0;
    // A grid the device made no sheet for: not asked again at every frame.
    int64_t pRefusedRows = 0;
    int64_t pRefusedColumns = 0;
    bool pTexturePerTile = false;
    // The text was once shown scaled, in a view of another size: its texels no longer cover whole pixels
    // there, so the tiles keep textures of their own from then on.
    bool pTextShownScaled = false;
    // What the last frame left to the event loop: the rows of its ring it left undrawn out of sight (after a
    // reset a frame draws and uploads only the rows it shows) and the band expected next.
    PrompterIdleBands pIdleBands;
    PrompterIdleSteps pIdle{[this] { return DrawAhead(); }};
};
