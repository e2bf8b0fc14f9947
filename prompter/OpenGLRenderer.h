// Draws a scroll model through OpenGL: the text from a ring of 128-pixel band tiles, the cue, progress and
// cue-adjustment markers and the time box under a (possibly mirrored) projection, the toolbar upright.
#pragma once

#include "PrompterBandTile.h"
#include "TimeBoxPicture.h"

#include <cstdint>
#include <memory>
#include <vector>

class OpenGLTextureHB;
class OpenGLTextureRowHB;
class Picture;
class clsPrompter;

// Every operation but the property accessors runs with the surface's OpenGL context current.
//
// Text cache: band b is what the document draws into a strip 128 pixels high at scroll position 128 × b.
// pTiles holds `rows` slots of `cols` tiles; band b lives in slot b mod rows, and a tile's iTileNo is
// b × cols + column for the image it holds, or −1. One frame shows `rows` consecutive bands, so they
// never share a slot. The band that scrolls in next is drawn ahead, when the event loop is idle after a
// frame; the frames that follow cut it into a spare set of tiles a few at a time, and the frame that shows
// it swaps that set into its slot, so no frame draws or uploads a whole band while the script scrolls.
// A frame draws only the bands it shows: a slot out of sight that holds no valid band (after Reset, say)
// is drawn when the event loop is idle after the frame, and the next frame uploads it, or, when it comes
// into sight first, drawn by the frame that shows it.
//
// While a band texel covers a whole number of pixels (the view as wide as the scroll model, or a whole
// multiple of it, at a whole scale factor), the tiles and the spare set are regions of one sheet texture:
// a slot's tiles lie side by side in one row of the sheet, so one quad with one texture draws a whole
// band. A software rasterizer pays for every change of texture, and a frame would otherwise change it at
// every tile. Every pixel centre then falls well inside one texel, so the frame is the same pixel for
// pixel; at other scales each tile keeps a texture of its own.
class OpenGLRenderer {
public:
    // Only Talent matters to the renderer: that window does not flip the cue-adjustment marker.
    enum class eViewModes : int64_t {
        Floating = 0,
        FullScreen = 1,
        FullScreenWithTalent = 2,
        Talent = 3,
    };

    static constexpr int64_t kBand = 128;

    OpenGLRenderer();
    virtual ~OpenGLRenderer();
    OpenGLRenderer(const OpenGLRenderer&) = delete;
    OpenGLRenderer& operator=(const OpenGLRenderer&) = delete;

    // Deletes every texture the renderer holds and drops the scroll model; later frames draw nothing.
    virtual void CleanUp();
    // Makes the time texture (256²) and the toolbar's texture row (tiles of 256²); either is left out when
    // no texture name could be made.
    virtual void Init();
    // One frame of a surface w × h points into the current context.
    virtual void Render(int64_t w, int64_t h);
    // The next frame redraws every text band, the toolbar texture and the time picture.
    virtual void Reset();

    const std::shared_ptr<clsPrompter>& Prompter() const { return pPrompter; }
    void setPrompter(const std::shared_ptr<clsPrompter>& prompter) { pPrompter = prompter; }
    double ScaleFactor() const { return pScaleFactor; }
    void setScaleFactor(double scale) { pScaleFactor = scale; }
    bool HorizontalMirror() const { return pHorizontalMirror; }
    void setHorizontalMirror(bool on) { pHorizontalMirror = on; }
    bool VerticalMirror() const { return pVerticalMirror; }
    void setVerticalMirror(bool on) { pVerticalMirror = on; }
    bool ShowToolbar() const { return pShowToolbar; }
    void setShowToolbar(bool on) { pShowToolbar = on; }
    // The scroll model's toolbar height while the toolbar is shown, else 0.
    int64_t ControlsHeight() const;

    // The band grid for a document control W × H: rows × 128 always exceeds H + 127 and cols × 128
    // exceeds W, so the bands of one frame cover the height at any offset.
    static void GridSize(int64_t W, int64_t H, int64_t& rows, int64_t& cols);
    // The first visible band L of a scroll position and how far it is scrolled up, K (position rounded).
    static void BandOf(double position, int64_t& L, int64_t& K);

    // Text tiles (for inspection): count and the tile at an index.
    int64_t TileCount() const { return int64_t(pTiles.size()); }
    const OpenGLTextureHB* TextTile(int64_t i) const;
    // Whether the next frame redraws every text band (set by Reset).
    bool TextResetPending() const { return pResetText; }
    // Draws now the band the last frame expects to scroll in next, as the event loop does when idle after
    // a frame; answers whether one was drawn. Needs no context.
    bool DrawAhead();
    // The bands drawn ahead (for inspection).
    const PrompterBandCache& BandsAhead() const { return pAhead; }
    // Whether the text tiles are regions of the sheet (see above), as the last frame left them.
    bool TextTilesOnSheet() const { return pSheet != nullptr; }
    // Gives every tile a texture of its own at every scale, as for frames not drawn texel for pixel; the
    // next frame cuts every band again. For comparing the two ways of drawing.
    void setTexturePerTile(bool on) { pTexturePerTile = on; }
    // The band whose tiles the spare set holds complete, ready to be swapped in; −1 for none.
    int64_t SpareBand() const { return pSpareReady == int64_t(pSpare.size()) && !pSpare.empty() ? pSpareBand : -1; }

    eViewModes ViewMode = eViewModes::Floating;

private:
    void CreateRowTiles(const Picture& picture, int64_t i, int64_t first, int64_t L, int64_t cols);
    // Tile `column` of a band picture into `tile`, which then holds image `number`.
    void CutTile(const Picture& picture, int64_t column, OpenGLTextureHB& tile, int64_t number);
    // Tiles `from` to `to` − 1 of a band picture into tiles[0 …], which then hold images number, number + 1 …:
    // copied straight from the picture's rows into their regions of the sheet, the tiles side by side in
    // one copy. Answers false, filling nothing, where that does not give what CutTile gives (no sheet, a
    // picture or background with transparency, a tile reaching past the picture).
    bool CopyTiles(const Picture& picture, const std::unique_ptr<OpenGLTextureHB>* tiles, int64_t from, int64_t to,
                   int64_t number);
    // Uploads up to `count` more tiles of the band expected next into the spare set, from its picture
    // drawn ahead; nothing when that band has not been drawn yet.
    void PrepareSpare(int64_t cols, int64_t count);
    void CleanUpSpare();
    // Keeps the text tiles where this frame draws them best (see above): answers whether they are regions
    // of the sheet. A change of storage or of the grid drops every tile, so every band is cut again.
    bool UseSheet(bool exact, int64_t rows, int64_t cols);
    // Cleans up and drops every text tile, the spare set and the sheet.
    void DropTextTiles();
    void DrawArrowOpenGL(double x, double y);
    void RenderCue();
    void RenderCueAdjustment(int64_t y);
    void RenderProgress();
    void RenderText();
    void RenderTime();
    void RenderToolbar();
    void SetupProjection(bool mirrored);
    void SetupViewport();
    double arrowScale() const;

    std::shared_ptr<clsPrompter> pPrompter;
    int64_t pViewWidth = 0;
    int64_t pViewHeight = 0;
    double pScaleFactor = 1.0;
    bool pHorizontalMirror = false;
    bool pVerticalMirror = false;
    bool pShowToolbar = false;
    bool pResetText = true; // every band is drawn again on the next frame
    int64_t pLayoutVersion = -1; // the document layout the bands were drawn from
    std::vector<std::unique_ptr<OpenGLTextureHB>> pTiles;
    std::shared_ptr<Picture> pRowBuffer; // cols × 128 wide, 128 high
    std::shared_ptr<Picture> pTempTile;  // 128 × 128
    std::unique_ptr<OpenGLTextureHB> pTexture_Time;
    TimeBoxPicture pTimeBox;
    std::unique_ptr<OpenGLTextureRowHB> pTexture_Controls;
    int64_t pLastToolbarVersion = 0;
    PrompterBandCache pAhead;            // bands drawn before a frame needs them
    PrompterIdleBands pIdleBands;        // what the last frame left to the event loop
    PrompterIdleSteps pIdle{[this] { return DrawAhead(); }};
    // The spare set: cols tiles that receive the band expected next before it enters. Valid for the bands'
    // key and the left margin it was cut at only; pSpareReady of them hold pSpareBand.
    std::vector<std::unique_ptr<OpenGLTextureHB>> pSpare;
    int64_t pSpareBand = -1;
    int64_t pSpareReady = 0;
    PrompterBandCache::Key pSpareKey;
    double pSpareMargin = 0;
    // The sheet the tiles and the spare set are regions of, for a grid of pSheetRows × pSheetCols; none
    // while each tile has a texture of its own.
    std::unique_ptr<OpenGLTextureHB> pSheet;
    int64_t pSheetRows = 0;
    int64_t pSheetCols = 0;
    bool pTexturePerTile = false;
};
