/*
 * Holds the fixed tables of the program's three picture lists and two clip lists, and turns a list
 * and an index into the path of that item's file among the assets. Each catalogue function returns
 * a function-local static pairing a list name with its table, so it is built on first call and the
 * returned reference stays valid for the whole run. PicturePath and ClipPath zero-pad the index to
 * two digits and join it with the list name and, where present, the item name. Neither checks the
 * index, so callers must keep it below Items.size().
 */
#include "media/catalogue.h"

#include <cstdio>

namespace media {

namespace {

// Position in each table is the item's index and the NN of its file name, so entries must not be
// reordered; e.g. Background is index 1, stored as pictures/DXImageList/01-Background.bmp.
constexpr PictureEntry kImageList[] = {
    {"Logo", 500, 100, 8, true, kClWhite},
    {"Background", 514, 600, 24, false, kKeyBackdrop},
    {"IntroPic", 514, 600, 24, false, kKeyBackdrop},
    {"Citron", 49, 35, 8, true, kKeyMagenta},
    {"Basilikum", 65, 53, 8, true, kKeyMagenta},
    {"Kniv", 113, 67, 8, true, kKeyKnife},
};

// Ten heads at indexes 00 to 09, then eleven arm frames at 10 to 20; names go into file names as
// they stand, so VArmMC1(1) gives 15-VArmMC1(1).bmp.
constexpr PictureEntry kParts[] = {
    {"Head0", 113, 134, 8, true, kKeyMagenta},      {"Head1", 113, 134, 8, true, kKeyMagenta},
    {"Head2", 113, 134, 8, true, kKeyMagenta},      {"Head3", 113, 134, 8, true, kKeyMagenta},
    {"Head4", 113, 134, 8, true, kKeyMagenta},      {"Head5", 113, 134, 8, true, kKeyMagenta},
    {"Head6", 113, 134, 8, true, kKeyMagenta},      {"Head7", 113, 134, 8, true, kKeyMagenta},
    {"Head8", 113, 134, 8, true, kKeyMagenta},      {"Head9", 113, 134, 8, true, kKeyMagenta},
    {"VArmUC4", 168, 105, 8, true, kKeyMagenta},    {"VArmUC3", 189, 142, 8, true, kKeyMagenta},
    {"VArmUC2", 135, 179, 8, true, kKeyMagenta},    {"VArmUC1", 219, 58, 8, true, kKeyMagenta},
    {"VArmUC0", 191, 104, 8, true, kKeyMagenta},    {"VArmMC1(1)", 186, 148, 8, true, kKeyMagenta},
    {"VArmMC0", 92, 203, 8, true, kKeyMagenta},     {"VArmMC1(2)", 186, 148, 8, true, kKeyMagenta},
    {"VArmMC2", 208, 107, 8, true, kKeyMagenta},    {"VArmMC3", 179, 109, 8, true, kKeyMagenta},
    {"VArmMC4", 112, 128, 8, true, kKeyMagenta},
};

// Eighteen frames with empty names, so their files are named by index alone, 00.bmp to 17.bmp.
constexpr PictureEntry kHArm[] = {
    {"", 155, 117, 8, true, kKeyMagenta}, {"", 166, 165, 8, true, kKeyMagenta},
    {"", 173, 158, 8, true, kKeyMagenta}, {"", 140, 203, 8, true, kKeyMagenta},
    {"", 172, 162, 8, true, kKeyMagenta}, {"", 169, 110, 8, true, kKeyMagenta},
    {"", 124, 185, 8, true, kKeyMagenta}, {"", 164, 137, 8, true, kKeyMagenta},
    {"", 161, 190, 8, true, kKeyMagenta}, {"", 81, 197, 8, true, kKeyMagenta},
    {"", 164, 175, 8, true, kKeyMagenta}, {"", 169, 183, 8, true, kKeyMagenta},
    {"", 158, 130, 8, true, kKeyMagenta}, {"", 161, 154, 8, true, kKeyMagenta},
    {"", 171, 147, 8, true, kKeyMagenta}, {"", 90, 189, 8, true, kKeyMagenta},
    {"", 173, 158, 8, true, kKeyMagenta}, {"", 166, 165, 8, true, kKeyMagenta},
};

// Forty-five clips, three takes of each phrase; at 22050 samples a second, Citroner0's 30874
// samples last about 1.4 s.
constexpr ClipEntry kWaveList[] = {
    {"Citroner0", 30874},   {"Citroner1", 26203},   {"Citroner2", 23091},
    {"Meeeen0", 25650},     {"Meeeen1", 21371},     {"Meeeen2", 17748},
    {"OsseGodt0", 13075},   {"OsseGodt1", 21488},   {"OsseGodt2", 17428},
    {"Basilikum0", 33825},  {"Basilikum1", 23278},  {"Basilikum2", 17218},
    {"Bruger0", 28607},     {"Bruger1", 18027},     {"Bruger2", 17448},
    {"Floede0", 33414},     {"Floede1", 18576},     {"Floede2", 15136},
    {"HyggerSig0", 22808},  {"HyggerSig1", 14470},  {"HyggerSig2", 13654},
    {"LilleHist0", 38164},  {"LilleHist1", 38977},  {"LilleHist2", 28407},
    {"Masser0", 23507},     {"Masser1", 18378},     {"Masser2", 18633},
    {"Pru0", 6460},         {"Pru1", 8075},         {"Pru2", 9109},
    {"SirNogen0", 34021},   {"SirNogen1", 28388},   {"SirNogen2", 18351},
    {"Smager0", 32294},     {"Smager1", 19900},     {"Smager2", 25320},
    {"SmagerDejl0", 38587}, {"SmagerDejl1", 29458}, {"SmagerDejl2", 22135},
    {"Suuuuuure0", 26465},  {"Suuuuuure1", 20876},  {"Suuuuuure2", 14849},
    {"Udenlandsk0", 27885}, {"Udenlandsk1", 24224}, {"Udenlandsk2", 22104},
};

// Velkommen2's 130032 samples last about 5.9 s at 22050 Hz, the longest clip in either list.
constexpr ClipEntry kWaveListVelkommen[] = {
    {"Velkommen0", 75201},
    {"Velkommen1", 64525},
    {"Velkommen2", 130032},
    {"Doing", 8456},
};

// Pads to at least two digits: 3 gives "03", 17 gives "17", and an index of 100 or more would give
// three digits.
std::string TwoDigits(int index) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", index);
  return buf;
}

}  // namespace

const ImageListCatalogue& DXImageListCatalogue() {
  static const ImageListCatalogue list{"DXImageList", kImageList};
  return list;
}
const ImageListCatalogue& DXImageListPartsCatalogue() {
  static const ImageListCatalogue list{"DXImageListParts", kParts};
  return list;
}
const ImageListCatalogue& DXImageListHArmCatalogue() {
  static const ImageListCatalogue list{"DXImageListHArm", kHArm};
  return list;
}
const WaveListCatalogue& DXWaveListCatalogue() {
  static const WaveListCatalogue list{"DXWaveList", kWaveList};
  return list;
}
const WaveListCatalogue& DXWaveListVelkommenCatalogue() {
  static const WaveListCatalogue list{"DXWaveListVelkommen", kWaveListVelkommen};
  return list;
}

// For example, DXImageListParts index 3 gives "pictures/DXImageListParts/03-Head3.bmp", while
// DXImageListHArm index 5, with no name, gives "pictures/DXImageListHArm/05.bmp".
std::string PicturePath(const ImageListCatalogue& list, int index) {
  std::string path = "pictures/" + std::string(list.ListName) + "/" + TwoDigits(index);
  const auto& name = list.Items[static_cast<std::size_t>(index)].Name;
  if (!name.empty()) path += "-" + std::string(name);
  return path + ".bmp";
}

// Every clip has a name, so the dash is always added; DXWaveListVelkommen index 3 gives
// "sounds/DXWaveListVelkommen/03-Doing.wav".
std::string ClipPath(const WaveListCatalogue& list, int index) {
  return "sounds/" + std::string(list.ListName) + "/" + TwoDigits(index) + "-" +
         std::string(list.Items[static_cast<std::size_t>(index)].Name) + ".wav";
}

}  // namespace media
