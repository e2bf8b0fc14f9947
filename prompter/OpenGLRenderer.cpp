// One OpenGL frame of the prompter: projection, cached text bands, markers, time box and toolbar.
#include "OpenGLRenderer.h"

#include "FTControl.h"
#include "Graphics.h"
#include "IPrompterToolbar.h"
#include "Numeric.h"
#include "OpenGLTextureHB.h"
#include "OpenGLTextureRowHB.h"
#include "Picture.h"
#include "PrompterBandTile.h"
#include "RuntimeException.h"
#include "clsPrompter.h"
#include "clsPrompterDoc.h"

#include <QImage>
#include <qopengl.h>

#include <algorithm>
#include <cmath>

namespace {

void setColor(const Color& c)
{
    glColor3f(float(c.red()) / 255.0f, float(c.green()) / 255.0f, float(c.blue()) / 255.0f);
}

// The two-dimensional orthographic projection: left, right, bottom, top, depth −1 to 1.
void ortho2D(double left, double right, double bottom, double top)
{
    glOrtho(left, right, bottom, top, -1.0, 1.0);
}

} // namespace

OpenGLRenderer::OpenGLRenderer() = default;

OpenGLRenderer::~OpenGLRenderer() = default;

void OpenGLRenderer::Init()
{
    pTexture_Time = std::make_unique<OpenGLTextureHB>(256, 256);
    if (pTexture_Time->TextureWidth() == 0 || pTexture_Time->TextureHeight() == 0)
        pTexture_Time.reset();
    pTexture_Controls = std::make_unique<OpenGLTextureRowHB>(256);
    if (pTexture_Controls->TextureWidth() == 0 || pTexture_Controls->TextureHeight() == 0)
        pTexture_Controls.reset();
}

void OpenGLRenderer::Reset()
{
    pResetText = true;
    pAhead.clear();
    pLastToolbarVersion = -1;
    pTimeBox.Invalidate();
}

void OpenGLRenderer::CleanUp()
{
    pPrompter.reset();
    pTimeBox.Clear();
    if (pTexture_Time) {
        pTexture_Time->CleanUp();
        pTexture_Time.reset();
    }
    if (pTexture_Controls) {
        pTexture_Controls->CleanUp();
        pTexture_Controls.reset();
    }
    pTempTile.reset();
    DropTextTiles();
    pRowBuffer.reset();
    pAhead = PrompterBandCache();
    pIdleBands.clear();
}

void OpenGLRenderer::DropTextTiles()
{
    for (std::unique_ptr<OpenGLTextureHB>& tile : pTiles) {
        if (tile) {
            tile->CleanUp();
            tile.reset();
        }
    }
    pTiles.clear();
    CleanUpSpare();
    // The regions are gone: the sheet's name can go.
    if (pSheet) {
        pSheet->CleanUp();
        pSheet.reset();
    }
    pSheetRows = 0;
    pSheetCols = 0;
}

bool OpenGLRenderer::UseSheet(bool exact, int64_t rows, int64_t cols)
{
    if (pSheet && exact && pSheetRows == rows && pSheetCols == cols)
        return true;
    if (!pSheet && !exact)
        return false;
    // One sheet row more than the slots: the spare set's.
    const bool wanted = exact && OpenGLTextureHB::Fits(cols * kBand, (rows + 1) * kBand);
    if (!pSheet && !wanted)
        return false;
    DropTextTiles();
    pResetText = true;
    if (!wanted)
        return false;
    pSheet = OpenGLTextureHB::MakeSheet(cols * kBand, (rows + 1) * kBand);
    if (pSheet->TextureID() == 0) {
        pSheet.reset();
        return false;
    }
    pSheetRows = rows;
    pSheetCols = cols;
    pTiles.resize(size_t(rows * cols));
    for (int64_t s = 0; s < rows; ++s)
        for (int64_t k = 0; k < cols; ++k)
            pTiles[size_t(s * cols + k)] =
                std::make_unique<OpenGLTextureHB>(*pSheet, k * kBand, s * kBand, kBand, kBand);
    pSpare.resize(size_t(cols));
    for (int64_t k = 0; k < cols; ++k)
        pSpare[size_t(k)] = std::make_unique<OpenGLTextureHB>(*pSheet, k * kBand, rows * kBand, kBand, kBand);
    for (std::unique_ptr<OpenGLTextureHB>& tile : pTiles)
        tile->iTileNo = -1;
    for (std::unique_ptr<OpenGLTextureHB>& tile : pSpare)
        tile->iTileNo = -1;
    return true;
}

void OpenGLRenderer::CleanUpSpare()
{
    for (std::unique_ptr<OpenGLTextureHB>& tile : pSpare)
        if (tile)
            tile->CleanUp();
    pSpare.clear();
    pSpareBand = -1;
    pSpareReady = 0;
}

int64_t OpenGLRenderer::ControlsHeight() const
{
    return pShowToolbar && pPrompter ? pPrompter->ControlsHeight() : 0;
}

const OpenGLTextureHB* OpenGLRenderer::TextTile(int64_t i) const
{
    return i >= 0 && i < int64_t(pTiles.size()) ? pTiles[size_t(i)].get() : nullptr;
}

void OpenGLRenderer::GridSize(int64_t W, int64_t H, int64_t& rows, int64_t& cols)
{
    rows = (H - H % kBand + kBand) / kBand + 1;
    cols = (W - W % kBand + kBand) / kBand;
}

void OpenGLRenderer::BandOf(double position, int64_t& L, int64_t& K)
{
    const int64_t r = int64_t(std::round(position));
    K = r % kBand;
    L = (r - K) / kBand;
}

void OpenGLRenderer::Render(int64_t w, int64_t h)
{
    if (!pPrompter)
        return;
    clsPrompter& p = *pPrompter;
    pViewWidth = w;
    pViewHeight = h;
    const bool mirrored = pHorizontalMirror || pVerticalMirror;
    SetupProjection(mirrored);
    SetupViewport();
    RenderText();
    if (p.PointerType == clsPrompter::enPointerType::Arrow)
        RenderCue();
    if (p.ShowProgress)
        RenderProgress();

    const double Hp = double(p.Height());
    const double viewH = double(pViewHeight);
    if (p.InCueAdjustmentRegion(p.MouseX, Numeric::truncToInt64(double(p.MouseY) / Hp * viewH))) {
        double y = double(p.MouseY);
        // The talent window's marker flips with its text; the others put it back under the mouse.
        if (pVerticalMirror && ViewMode != eViewModes::Talent)
            y = Hp - double(p.MouseY);
        RenderCueAdjustment(Numeric::truncToInt64(y / Hp * viewH));
    }

    if (p.ShowTimeElapsed || p.ShowTimeRemaining)
        RenderTime();

    if (pShowToolbar && p.AreControlsVisible()) {
        // The toolbar is for the operator: always upright.
        if (mirrored) {
            SetupProjection(false);
            SetupViewport();
        }
        RenderToolbar();
    }
}

void OpenGLRenderer::SetupProjection(bool mirrored)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Scaling before the orthographic matrix flips normalised device coordinates about the view's centre.
    if (mirrored)
        glScalef(pHorizontalMirror ? -1.0f : 1.0f, pVerticalMirror ? -1.0f : 1.0f, 1.0f);
    else
        glScalef(1.0f, 1.0f, 1.0f);
    ortho2D(0, double(pViewWidth), double(pViewHeight), 0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void OpenGLRenderer::SetupViewport()
{
    glViewport(0, 0, GLsizei(Numeric::truncToInt64(double(pViewWidth) * pScaleFactor)),
               GLsizei(Numeric::truncToInt64(double(pViewHeight) * pScaleFactor)));
}

void OpenGLRenderer::RenderText()
{
    // A failing text step leaves the text out of this frame; prompting goes on.
    try {
        clsPrompter& p = *pPrompter;
        clsPrompterDoc& doc = *requireObject(p.Doc(), "prompter document");
        FTControl& control = *requireObject(doc.parentControl, "prompter document control");
        // The band pictures hold document pixels, which are the scroll model's prompter pixels: R maps them
        // onto the view. The document is laid out narrower than the prompter (its margins lie outside the
        // text column), so the control's width would stretch the text.
        const double R = p.Width() > 0 ? double(pViewWidth) / double(p.Width()) : 1.0;
        // The ring covers the hidden control's display, which the pane sizes from the frame, and never less
        // than the view.
        const int64_t W = std::max(control.getDisplayWidth(), Numeric::truncToInt64(std::ceil(double(pViewWidth) / R)));
        const int64_t H =
            std::max(control.getDisplayHeight(), Numeric::truncToInt64(std::ceil(double(pViewHeight) / R)));
        // A new layout makes every band drawn before it stale.
        if (doc.LayoutVersion() != pLayoutVersion) {
            pLayoutVersion = doc.LayoutVersion();
            pResetText = true;
        }

        if (pTempTile && pTempTile->width() != kBand)
            pTempTile.reset();
        if (!pTempTile)
            pTempTile = std::make_shared<Picture>(kBand, kBand, p.BackgroundColor);

        int64_t L = 0;
        int64_t K = 0;
        BandOf(p.Position(), L, K);
        int64_t rows = 0;
        int64_t cols = 0;
        GridSize(W, H, rows, cols);
        if (rows <= 0 || cols <= 0)
            throw OutOfBoundsException(QStringLiteral("no text tiles for a control of %1 × %2").arg(W).arg(H));
        const int64_t count = rows * cols;
        // A band texel covers a whole number of pixels each way, so every pixel centre falls well inside one
        // texel however the quads are cut.
        const auto whole = [](double f) { return f >= 1 && f == std::floor(f); };
        const bool sheet = UseSheet(whole(R) && whole(pScaleFactor) && !pTexturePerTile, rows, cols);

        // Tiles past the new end are deleted now, while the context is current.
        PrompterBandTile::ResizeRing(pTiles, count, pResetText,
                                     [] { return std::make_unique<OpenGLTextureHB>(kBand, kBand); });

        if (!pRowBuffer || pRowBuffer->width() != cols * kBand || pRowBuffer->height() != kBand)
            pRowBuffer = std::make_shared<Picture>(cols * kBand, kBand, p.BackgroundColor);

        // Bands drawn ahead are valid for this layout, width and background only.
        PrompterBandCache::Key key;
        key.document = &doc;
        key.layout = doc.LayoutVersion();
        key.width = cols * kBand;
        key.textStart = doc.TextStartOffset;
        key.background = p.BackgroundColor;
        key.scale = control.getDisplayScale();
        // Room for the band expected next and the slots a frame leaves undrawn out of sight (two or three).
        pAhead.setKey(key, 4);
        // The spare set was cut for one key and margin; a new column count makes it anew.
        const double margin = p.LeftMarginWidth();
        if (pResetText || !(pSpareKey == key) || pSpareMargin != margin || int64_t(pSpare.size()) != cols) {
            if (int64_t(pSpare.size()) != cols)
                CleanUpSpare();
            pSpare.resize(size_t(cols));
            pSpareKey = key;
            pSpareMargin = margin;
            pSpareBand = -1;
            pSpareReady = 0;
        }

        // Every upload of the frame comes before its first draw: a texture the frame has drawn from is
        // written only after the rasterizer has finished with it, so an upload after a draw on the sheet
        // would wait for the frame so far.
        const double size = double(kBand) * R;
        // Whether row i lies in the view at all, mirrored or not.
        const auto shows = [&](int64_t i) {
            const double top = double(i * kBand - K) * R;
            return top < double(pViewHeight) && top + size > 0;
        };
        const auto drawRows = [&](int64_t shown) {
            for (int64_t i = 0; i < shown; ++i) {
                const int64_t first = ((L + i) % rows) * cols;
                const double top = double(i * kBand - K) * R;
                // A tile wholly outside the view would only cost the software rasterizer a texture change.
                const bool rowShown = shows(i);
                for (int64_t j = 0; j < cols; ++j) {
                    OpenGLTextureHB& tile = *pTiles[size_t(first + j)];
                    tile.SetRenderBounds(double(j) * size, top, size, size);
                    if (!sheet && rowShown && double(j) * size < double(pViewWidth))
                        tile.Render();
                }
                // The slot's tiles lie side by side in one row of the sheet, in column order.
                if (sheet && rowShown) {
                    pSheet->SetClip(0, double(pTiles[size_t(first)]->RegionY()), double(cols * kBand),
                                    double(kBand));
                    pSheet->SetRenderBounds(0, top, double(cols) * size, size);
                    pSheet->Render();
                }
            }
        };
        int64_t updated = 0;
        pIdleBands.clear();
        try {
            for (; updated < rows; ++updated) {
                const int64_t i = updated;
                const int64_t b = L + i;
                const int64_t s = b % rows;
                if (s < 0)
                    throw OutOfBoundsException(QStringLiteral("band %1 has no slot").arg(b));
                const int64_t first = s * cols;
                if (pTiles[size_t(first)]->iTileNo != b * cols || pResetText) {
                    if (b == pSpareBand && pSpareReady == cols) {
                        // Already uploaded: the slot's tiles become the spare set.
                        for (int64_t k = 0; k < cols; ++k) {
                            std::swap(pTiles[size_t(first + k)], pSpare[size_t(k)]);
                            pSpare[size_t(k)]->iTileNo = -1;
                        }
                        pSpareBand = -1;
                        pSpareReady = 0;
                    } else if (pAhead.has(b)) {
                        CreateRowTiles(pAhead.band(b, {}), i, first, L, cols);
                    } else if (shows(i)) {
                        PrompterBandTile::DrawBand(*pRowBuffer, doc, b, p.BackgroundColor);
                        CreateRowTiles(*pRowBuffer, i, first, L, cols);
                    } else {
                        // Out of sight: drawn when the loop is idle. The slot draws nothing meanwhile.
                        for (int64_t k = 0; k < cols; ++k)
                            pTiles[size_t(first + k)]->iTileNo = -1;
                        pIdleBands.leaveOut(b);
                    }
                }
            }
            pResetText = false;
            // The band that enters when the script moves on: below the frame going forward, above it back.
            const bool backward = p.Speed < 0;
            pIdleBands.setBackward(backward);
            if (!backward)
                pIdleBands.expect(L + rows);
            else if (L > 0)
                pIdleBands.expect(L - 1);
            if (!pIdleBands.empty())
                pIdle.request();
            // A quarter of a band per frame: ready within four frames of being drawn ahead.
            PrepareSpare(cols, std::max<int64_t>(1, cols / 4));
        } catch (...) {
            // The bands put in place before the failure are shown.
            drawRows(updated);
            throw;
        }
        drawRows(rows);
    } catch (...) {
    }
}

void OpenGLRenderer::PrepareSpare(int64_t cols, int64_t count)
{
    if (pIdleBands.expected().empty() || int64_t(pSpare.size()) != cols)
        return;
    const int64_t next = pIdleBands.expected().front();
    if (!pAhead.has(next))
        return;
    if (pSpareBand != next) {
        pSpareBand = next;
        pSpareReady = 0;
    }
    const Picture& band = pAhead.band(next, {});
    for (; pSpareReady < cols && count > 0; ++pSpareReady, --count) {
        std::unique_ptr<OpenGLTextureHB>& tile = pSpare[size_t(pSpareReady)];
        if (!tile)
            tile = std::make_unique<OpenGLTextureHB>(kBand, kBand);
        if (!CopyTiles(band, &tile, pSpareReady, pSpareReady + 1, next * cols + pSpareReady))
            CutTile(band, pSpareReady, *tile, next * cols + pSpareReady);
    }
}

bool OpenGLRenderer::DrawAhead()
{
    if (!pPrompter)
        return false;
    const std::shared_ptr<clsPrompterDoc> doc = pPrompter->Doc();
    // Only while the document is still laid out as at the last frame.
    if (!doc || doc.get() != pAhead.key().document || doc->LayoutVersion() != pAhead.key().layout ||
        doc->TextStartOffset != pAhead.key().textStart || !(pPrompter->BackgroundColor == pAhead.key().background)) {
        pIdleBands.clear();
        return false;
    }
    int64_t b = 0;
    bool leftOut = false;
    while (pIdleBands.take(b, leftOut)) {
        if (pAhead.has(b))
            continue;
        clsPrompterDoc& d = *doc;
        pAhead.band(b, [&d](Graphics& g, int64_t position) { d.DrawText(&g, position, 0, kBand); });
        return true;
    }
    return false;
}

void OpenGLRenderer::CreateRowTiles(const Picture& picture, int64_t i, int64_t first, int64_t L, int64_t cols)
{
    if (CopyTiles(picture, &pTiles[size_t(first)], 0, cols, (L + i) * cols))
        return;
    for (int64_t k = 0; k < cols; ++k)
        CutTile(picture, k, *pTiles[size_t(first + k)], (L + i) * cols + k);
}

void OpenGLRenderer::CutTile(const Picture& picture, int64_t column, OpenGLTextureHB& tile, int64_t number)
{
    clsPrompter& p = *pPrompter;
    PrompterBandTile::Draw(pTempTile->graphics(), picture, column, p.LeftMarginWidth(), p.BackgroundColor);
    tile.UpdateImage(pTempTile);
    tile.iTileNo = number;
}

bool OpenGLRenderer::CopyTiles(const Picture& picture, const std::unique_ptr<OpenGLTextureHB>* tiles, int64_t from,
                               int64_t to, int64_t number)
{
    clsPrompter& p = *pPrompter;
    if (!pSheet || p.BackgroundColor.alpha() != 0 || picture.isNull() || picture.height() != kBand)
        return false;
    const QImage& image = picture.image();
    for (int64_t k = from; k < to; ++k) {
        const OpenGLTextureHB& tile = *tiles[size_t(k - from)];
        if (!tile.IsRegion() || tile.TextureID() != pSheet->TextureID() || tile.TextureWidth() != kBand ||
            tile.TextureHeight() != kBand)
            return false;
    }
    thread_local std::vector<PrompterBandTile::SheetBlock> copies;
    thread_local std::vector<PrompterBandTile::SheetBlock> fills;
    const auto place = [&](int64_t k, int64_t& x, int64_t& y) {
        x = tiles[size_t(k - from)]->RegionX();
        y = tiles[size_t(k - from)]->RegionY();
    };
    // The blocks lie within the picture and the sheet, so nothing fails after this.
    if (!PrompterBandTile::PlanSheetCopies(image, p.LeftMarginWidth(), from, to, place, copies, fills))
        return false;
    for (const PrompterBandTile::SheetBlock& c : copies)
        pSheet->CopyOpaque(image, c.src, 0, c.x, c.y, c.w, kBand);
    for (const PrompterBandTile::SheetBlock& f : fills)
        pSheet->FillOpaque(p.BackgroundColor.rgb(), f.x, f.y, f.w, kBand);
    for (int64_t k = from; k < to; ++k) {
        OpenGLTextureHB& tile = *tiles[size_t(k - from)];
        tile.TakeImage(kBand, kBand);
        tile.iTileNo = number + (k - from);
    }
    return true;
}

double OpenGLRenderer::arrowScale() const
{
    return std::min(1.0, double(pViewWidth) / double(pPrompter->Width()));
}

void OpenGLRenderer::DrawArrowOpenGL(double x, double y)
{
    const float f = float(arrowScale());
    const float fx = float(x);
    const float fy = float(y);
    // Each chevron is a fan from its tip; the two triangles cover exactly its arms.
    for (const float dx : {0.0f, 13.0f}) {
        const float x0 = fx + dx;
        glBegin(GL_POLYGON);
        glVertex2f((x0 + 20) * f, fy);
        glVertex2f((x0 + 10) * f, fy + 14 * f);
        glVertex2f(x0 * f, fy + 14 * f);
        glVertex2f((x0 + 10) * f, fy);
        glVertex2f(x0 * f, fy - 14 * f);
        glVertex2f((x0 + 10) * f, fy - 14 * f);
        glEnd();
    }
}

void OpenGLRenderer::RenderCue()
{
    clsPrompter& p = *pPrompter;
    glDisable(GL_TEXTURE_2D);
    setColor(p.CueColor);
    DrawArrowOpenGL(20, double(Numeric::truncToInt64(double(p.CuePosition()) / double(p.Height()) *
                                                     double(pViewHeight))));
}

void OpenGLRenderer::RenderCueAdjustment(int64_t y)
{
    clsPrompter& p = *pPrompter;
    const double f = arrowScale();
    glDisable(GL_TEXTURE_2D);
    setColor(p.CueColor);
    glBegin(GL_LINES);
    glVertex2f(float(54 * f), float(y));
    glVertex2f(float(double(pViewWidth) - p.RightMarginWidth()), float(y));
    glEnd();
    DrawArrowOpenGL(20, double(y));
}

void OpenGLRenderer::RenderProgress()
{
    clsPrompter& p = *pPrompter;
    const double Hp = double(p.Height());
    const double ch = double(ControlsHeight());
    const float top = float(double(Numeric::truncToInt64(p.ScriptPosition() * (Hp - ch - 10))) + ch);
    glDisable(GL_TEXTURE_2D);
    setColor(p.CueColor);
    glBegin(GL_QUADS);
    glVertex2f(0, top);
    glVertex2f(20, top);
    glVertex2f(20, top + 10);
    glVertex2f(0, top + 10);
    glEnd();
}

void OpenGLRenderer::RenderTime()
{
    try {
        if (!pTexture_Time)
            return;
        pTimeBox.Update(*pPrompter, pScaleFactor,
                        [this](const std::shared_ptr<Picture>& picture) { pTexture_Time->UpdateImage(picture); });
        const int64_t Wt = TimeBoxPicture::PixelWidth(pScaleFactor);
        const int64_t Ht = TimeBoxPicture::PixelHeight(pScaleFactor);
        const double top = pVerticalMirror ? 0.0 : double(ControlsHeight());
        pTexture_Time->SetRenderBounds(double(pViewWidth) - double(Wt) / pScaleFactor, top,
                                       double(Wt) / pScaleFactor, double(Ht) / pScaleFactor);
        pTexture_Time->Render();
    } catch (...) {
    }
}

void OpenGLRenderer::RenderToolbar()
{
    try {
        if (!pTexture_Controls)
            return;
        std::shared_ptr<IPrompterToolbar> toolbar = pPrompter->UpdateControls(pViewWidth);
        if (!toolbar)
            return;
        const bool widthChanged = pTexture_Controls->ImageWidth() != pViewWidth;
        if (toolbar->Version() != pLastToolbarVersion || widthChanged) {
            pLastToolbarVersion = toolbar->Version();
            pTexture_Controls->UpdateImage(toolbar->DisplayOperatorPicture());
        }
        pTexture_Controls->SetRenderBounds(0, 0, double(pViewWidth), double(ControlsHeight()));
        pTexture_Controls->Render();
    } catch (...) {
    }
}
