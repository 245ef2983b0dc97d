// pngshape: turns the RGBA PNG that rsvg-convert writes into the PNG form each picture
// needs in the reports.
//
//   pngshape keep    IN OUT   8-bit RGBA, for pictures placed over varying ground;
//                             fully transparent pixels take the colour of the
//                             visible ones nearest to them
//   pngshape opaque  IN OUT   over white, exact: grey, palette (<= 256 colours) or RGB
//   pngshape palette IN OUT [COLOURS]
//                             over white, reduced to at most COLOURS (default 256)
//                             opaque palette entries; for the page backgrounds, which
//                             are placed on every page and must stay small and quick
//
// Every output is non-interlaced, 8 bits per sample or less, and never carries a tRNS
// chunk: the PDF library reads those forms correctly and quickly.
#include <png.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "pixels/transparent_colour.h"

namespace {

struct Image {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> rgba;  // straight (not premultiplied) alpha
};

Image ReadRgba(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    throw std::runtime_error(path + ": " + image.message);
  }
  image.format = PNG_FORMAT_RGBA;
  Image out;
  out.width = image.width;
  out.height = image.height;
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
    throw std::runtime_error(path + ": " + image.message);
  }
  return out;
}

// Writes rows with the low-level interface so that bit depth and palette are ours to
// choose; the simplified writer always picks 8 bits.
void WritePng(const std::string& path, std::uint32_t width, std::uint32_t height, int colourType, int bitDepth,
              const std::vector<png_color>& palette, const std::vector<std::vector<std::uint8_t>>& rows) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) throw std::runtime_error(path + ": cannot write");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    throw std::runtime_error(path + ": PNG encoding failed");
  }
  png_init_io(png, file);
  png_set_compression_level(png, 9);
  png_set_IHDR(png, info, width, height, bitDepth, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  // Flat artwork compresses best unfiltered (indexed rows always, RGB titles by a
  // quarter), and the PDF carries these compressed rows as they are.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png, info);
  if (bitDepth < 8) png_set_packing(png);
  for (const auto& row : rows) png_write_row(png, row.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  if (std::fclose(file) != 0) throw std::runtime_error(path + ": cannot write");
}

std::uint32_t Pack(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
}
std::uint8_t R(std::uint32_t c) { return static_cast<std::uint8_t>(c >> 16); }
std::uint8_t G(std::uint32_t c) { return static_cast<std::uint8_t>(c >> 8); }
std::uint8_t B(std::uint32_t c) { return static_cast<std::uint8_t>(c); }

// Flattens onto white: the pictures lie on white paper.
std::vector<std::uint32_t> OverWhite(const Image& image) {
  std::vector<std::uint32_t> out(std::size_t{image.width} * image.height);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const std::uint8_t* p = &image.rgba[i * 4];
    auto blend = [a = p[3]](std::uint8_t c) { return static_cast<std::uint8_t>((c * a + 255 * (255 - a) + 127) / 255); };
    out[i] = Pack(blend(p[0]), blend(p[1]), blend(p[2]));
  }
  return out;
}

int BitsFor(std::size_t colours) {
  if (colours <= 2) return 1;
  if (colours <= 4) return 2;
  if (colours <= 16) return 4;
  return 8;
}

struct Entry {
  std::uint32_t colour;
  std::uint64_t count;
};

// Median cut over the colours that remain after the most frequent ones have been kept
// exactly: flat fills (paper, frames, captions) stay true, and the cut spends the rest
// of the palette on the anti-aliased edges of text and lines.
std::vector<std::uint32_t> ChoosePalette(std::vector<Entry> entries, std::size_t limit) {
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.count != b.count ? a.count > b.count : a.colour < b.colour;
  });
  // A colour that covers more than one pixel in twenty thousand is a fill or a run of
  // text in one colour, not an edge: it is kept exactly.
  std::uint64_t total = 0;
  for (const Entry& e : entries) total += e.count;
  // Shades within a few steps of a kept colour (a hairline's edge, say) are left to the
  // cut, so that small swatches of distinct colours still find a place.
  auto nearKept = [](const std::vector<std::uint32_t>& kept, std::uint32_t c) {
    for (std::uint32_t k : kept) {
      if (std::abs(int{R(c)} - R(k)) <= 8 && std::abs(int{G(c)} - G(k)) <= 8 && std::abs(int{B(c)} - B(k)) <= 8) return true;
    }
    return false;
  };
  std::vector<std::uint32_t> palette;
  std::vector<Entry> rest;
  for (const Entry& e : entries) {
    if (palette.size() + 2 < limit && e.count * 20000 > total && !nearKept(palette, e.colour)) {
      palette.push_back(e.colour);
    } else {
      rest.push_back(e);
    }
  }
  std::vector<std::vector<Entry>> boxes;
  if (!rest.empty()) boxes.push_back(std::move(rest));
  auto channel = [](std::uint32_t c, int k) { return k == 0 ? R(c) : k == 1 ? G(c) : B(c); };
  auto spread = [&](const std::vector<Entry>& box, int& widest) {
    int best = -1;
    for (int k = 0; k < 3; ++k) {
      int lo = 255, hi = 0;
      for (const Entry& e : box) {
        lo = std::min<int>(lo, channel(e.colour, k));
        hi = std::max<int>(hi, channel(e.colour, k));
      }
      if (hi - lo > best) best = hi - lo, widest = k;
    }
    return best;
  };
  while (!boxes.empty() && palette.size() + boxes.size() < limit) {
    // Split the box whose colours are most spread out, weighted by how much they cover.
    std::size_t pick = boxes.size();
    double pickScore = 0;
    int pickChannel = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      if (boxes[i].size() < 2) continue;
      int k = 0;
      const int s = spread(boxes[i], k);
      std::uint64_t weight = 0;
      for (const Entry& e : boxes[i]) weight += e.count;
      const double score = static_cast<double>(s) * static_cast<double>(weight);
      if (s > 0 && score > pickScore) pickScore = score, pick = i, pickChannel = k;
    }
    if (pick == boxes.size()) break;
    std::vector<Entry> box = std::move(boxes[pick]);
    std::sort(box.begin(), box.end(), [&](const Entry& a, const Entry& b) {
      return channel(a.colour, pickChannel) < channel(b.colour, pickChannel);
    });
    std::uint64_t boxTotal = 0, run = 0;
    for (const Entry& e : box) boxTotal += e.count;
    std::size_t cut = 1;
    for (; cut < box.size() - 1; ++cut) {
      run += box[cut - 1].count;
      if (run * 2 >= boxTotal) break;
    }
    boxes[pick].assign(box.begin(), box.begin() + static_cast<std::ptrdiff_t>(cut));
    boxes.emplace_back(box.begin() + static_cast<std::ptrdiff_t>(cut), box.end());
  }
  for (const auto& box : boxes) {
    double sum[3] = {0, 0, 0};
    double weight = 0;
    for (const Entry& e : box) {
      for (int k = 0; k < 3; ++k) sum[k] += static_cast<double>(channel(e.colour, k)) * static_cast<double>(e.count);
      weight += static_cast<double>(e.count);
    }
    auto mean = [&](int k) { return static_cast<std::uint8_t>(sum[k] / weight + 0.5); };
    palette.push_back(Pack(mean(0), mean(1), mean(2)));
  }
  return palette;
}

std::size_t Nearest(const std::vector<std::uint32_t>& palette, std::uint32_t c) {
  std::size_t best = 0;
  long bestDistance = -1;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const long dr = long{R(c)} - R(palette[i]), dg = long{G(c)} - G(palette[i]), db = long{B(c)} - B(palette[i]);
    // Green weighs most for the eye; text edges keep their weight this way.
    const long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
    if (bestDistance < 0 || d < bestDistance) bestDistance = d, best = i;
  }
  return best;
}

void WriteOpaque(const std::string& path, const Image& image, std::size_t limit, bool allowLoss) {
  const std::vector<std::uint32_t> pixels = OverWhite(image);
  std::unordered_map<std::uint32_t, std::uint64_t> histogram;
  bool grey = true;
  for (std::uint32_t c : pixels) {
    ++histogram[c];
    grey = grey && R(c) == G(c) && G(c) == B(c);
  }
  const std::uint32_t w = image.width, h = image.height;
  std::vector<std::vector<std::uint8_t>> rows(h);
  if (grey && histogram.size() > 16) {
    for (std::uint32_t y = 0; y < h; ++y) {
      rows[y].resize(w);
      for (std::uint32_t x = 0; x < w; ++x) rows[y][x] = B(pixels[std::size_t{y} * w + x]);
    }
    WritePng(path, w, h, PNG_COLOR_TYPE_GRAY, 8, {}, rows);
    return;
  }
  if (histogram.size() > limit && !allowLoss) {
    for (std::uint32_t y = 0; y < h; ++y) {
      rows[y].resize(std::size_t{w} * 3);
      for (std::uint32_t x = 0; x < w; ++x) {
        const std::uint32_t c = pixels[std::size_t{y} * w + x];
        rows[y][x * 3] = R(c), rows[y][x * 3 + 1] = G(c), rows[y][x * 3 + 2] = B(c);
      }
    }
    WritePng(path, w, h, PNG_COLOR_TYPE_RGB, 8, {}, rows);
    return;
  }
  std::vector<Entry> entries;
  entries.reserve(histogram.size());
  for (const auto& [colour, count] : histogram) entries.push_back({colour, count});
  std::vector<std::uint32_t> palette;
  if (entries.size() <= limit) {
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.colour < b.colour; });
    for (const Entry& e : entries) palette.push_back(e.colour);
  } else {
    palette = ChoosePalette(entries, limit);
  }
  std::unordered_map<std::uint32_t, std::uint8_t> index;
  for (const auto& [colour, count] : histogram) index[colour] = static_cast<std::uint8_t>(Nearest(palette, colour));
  for (std::uint32_t y = 0; y < h; ++y) {
    rows[y].resize(w);
    for (std::uint32_t x = 0; x < w; ++x) rows[y][x] = index[pixels[std::size_t{y} * w + x]];
  }
  std::vector<png_color> plte;
  for (std::uint32_t c : palette) plte.push_back({R(c), G(c), B(c)});
  WritePng(path, w, h, PNG_COLOR_TYPE_PALETTE, BitsFor(palette.size()), plte, rows);
}

void WriteRgba(const std::string& path, Image image) {
  veltra::FillTransparentColour(image.rgba, image.width, image.height);
  std::vector<std::vector<std::uint8_t>> rows(image.height);
  const std::size_t stride = std::size_t{image.width} * 4;
  for (std::uint32_t y = 0; y < image.height; ++y) {
    rows[y].assign(image.rgba.begin() + static_cast<std::ptrdiff_t>(y * stride),
                   image.rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * stride));
  }
  WritePng(path, image.width, image.height, PNG_COLOR_TYPE_RGB_ALPHA, 8, {}, rows);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: pngshape keep|opaque|palette IN OUT [COLOURS]\n");
    return 2;
  }
  try {
    const std::string mode = argv[1];
    const Image image = ReadRgba(argv[2]);
    if (mode == "keep") {
      WriteRgba(argv[3], image);
    } else if (mode == "opaque") {
      WriteOpaque(argv[3], image, 256, false);
    } else if (mode == "palette") {
      const long colours = argc > 4 ? std::strtol(argv[4], nullptr, 10) : 256;
      if (colours < 2 || colours > 256) throw std::runtime_error("COLOURS must lie between 2 and 256");
      WriteOpaque(argv[3], image, static_cast<std::size_t>(colours), true);
    } else {
      throw std::runtime_error("unknown mode " + mode);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "pngshape: %s\n", error.what());
    return 1;
  }
  return 0;
}
