#pragma once
// The Painter of an SDL2 renderer: textured triangles through
// SDL_RenderGeometry (one texture per picture file, loaded on first use with
// SDL_image, or read ahead on the decoder's thread, and let go when a new
// scene does not use it; alpha-blended unless
// the picture and the colour are opaque, colour-modulated per vertex) and
// text through SDL_ttf (rendered lines kept in a cache, the least recently used going
// first once it is full). Screen positions come in with the origin
// bottom-left and are flipped to SDL's top-left here. Main thread only.
// The game box is an SDL viewport, so the game never sees the bands.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/resources/PictureDecoder.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct _TTF_Font;

namespace engine {

class SdlPainter : public Painter {
 public:
  /// Draws into `renderer` (not owned; it must outlive the painter). SDL_ttf
  /// must be initialised for text.
  explicit SdlPainter(SDL_Renderer* renderer);
  ~SdlPainter() override;
  SdlPainter(const SdlPainter&) = delete;
  SdlPainter& operator=(const SdlPainter&) = delete;

  /// Start of a frame: reads the output size, clears to black, ages the text cache.
  void BeginFrame();
  /// Reads the output size again (the window was resized). Cheap. An output
  /// taller than wide is letterboxed: the game draws into a 16:9 box across
  /// its middle, black above and below, and screenSize() is that box.
  void RefreshSize();
  /// The box's top-left corner in output pixels (y down); 0, 0 unless letterboxed.
  Vector2 boxOffset() const { return offset_; }
  bool letterboxed() const { return offset_.y > 0; }
  /// A line of text centred in the band under the box (nothing unless letterboxed).
  void DrawUnderBox(const Font& font, std::string_view line, Color color);

  void DrawTriangles(const Sprite* sprite, const Vertex* vertices, int count) override;
  /// Cheap after the first call for a font and size (SDL_ttf measures, nothing is drawn).
  Vector2 MeasureText(const Font& font, int pixelSize, std::string_view line) override;
  /// A cache hit costs one texture copy; a miss renders the line with SDL_ttf.
  void DrawText(const Font& font, int pixelSize, std::string_view line, Vector2 topLeft, Color color) override;
  /// The renderer's output size in pixels, as of the last BeginFrame.
  Vector2 screenSize() const override { return size_; }

  /// The texture of a picture file and its size, loaded once and kept until
  /// released; nullptr (logged once) when it cannot be read. A file being
  /// prefetched is waited for rather than decoded twice.
  SDL_Texture* Picture(const std::string& file, int& width, int& height);
  /// Has the file decoded on the decoder's worker thread (PictureDecoder),
  /// to become a texture in a later AdoptDecoded. Nothing for a file that has one.
  void Prefetch(const std::string& file);
  /// Makes textures of prefetched pictures that are decoded, until `budgetSeconds`
  /// have gone (at least one when any is ready); how many were made.
  int AdoptDecoded(double budgetSeconds);
  /// Waits for every prefetch and makes its texture.
  void FinishPrefetches();
  /// Prefetched files without their texture yet.
  size_t picturesPending() const;
  /// Destroys the textures of the picture files `unused` says yes to; they
  /// load again on their next draw.
  void ReleasePictures(const std::function<bool(const std::string& file)>& unused);
  /// Picture files with a texture.
  size_t pictureCount() const;
  /// Rendered lines kept.
  size_t textCacheSize() const { return lines_.size(); }
  /// Most rendered lines kept at once.
  static constexpr size_t kTextCacheCapacity = 256;

 private:
  struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    bool opaque = false;  // every pixel's alpha is full: drawn without blending when the colour is too
    bool streaming = false;  // an opaque picture on the software renderer, readable for StretchOnto
  };
  struct Line {
    Texture image;
    uint64_t lastUsed = 0;
  };
  Texture MakeTexture(const std::string& file, DecodedPicture picture);
  static void Forget(Texture& t);
  /// The quad (a b c, a c d) of the last picture, when SDL would stretch it
  /// through a temporary surface, drawn straight onto the window instead; false
  /// when SDL is to draw it.
  bool StretchOnto(const Vertex* quad, float u0, float v0, float du, float dv);
  _TTF_Font* FontAt(const Font& font, int pixelSize);
  const Line* LineFor(const Font& font, int pixelSize, std::string_view line, Color color);

  SDL_Renderer* renderer_;
  bool software_ = false;
  std::vector<uint32_t> formats_;  // the renderer's texture formats
  std::unique_ptr<PictureDecoder> decoder_;
  Vector2 size_;
  Vector2 output_;  // the whole output, bands included
  Vector2 offset_;
  uint64_t frame_ = 0;
  std::unordered_map<std::string, Texture> pictures_;  // by file; a failed load keeps a null entry
  std::string lastFile_;                                // the last picture looked up, to skip the hash
  Texture lastPicture_;
  std::unordered_map<std::string, _TTF_Font*> fonts_;  // by file and size
  std::unordered_map<std::string, Line> lines_;        // by font, size, colour and text
  std::vector<Vertex> cropped_;
  std::vector<::SDL_Vertex> scratch_;
  std::vector<int> indices_;
  std::vector<int> columns_;
};

}  // namespace engine
