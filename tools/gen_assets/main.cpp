// tessera-gen-assets: writes every runtime file under data/ from the sources in tools/.
//   tessera-gen-assets --out data [--music-wav music.wav] [--icons desktop/icons]
// The output is the same byte for byte on every run.
#include "art.h"
#include "audio.h"
#include "icons.h"
#include "textfiles.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// Runs the generators in a fixed order and folds their results into one exit status: 0 for
// success, 1 for a failed step, 2 for a bad command line. main reads the options, writes the icons
// if asked, makes the output folders, and then produces the text files, the images and the sounds.
// Results pass through report, which prints a message on failure and hands the flag back. Because
// `ok &=` does not short-circuit, one failed data file does not stop the later ones from being
// written.
bool report(bool ok, const std::string& what) {
  if (!ok) std::fprintf(stderr, "tessera-gen-assets: %s\n", what.c_str());
  return ok;
}

bool writeImages(const std::string& out) {
  using namespace gen;
  const std::string media = out + "/media/";
  bool ok = true;
  // Indexes HeroSheets from 0 to 6, so the table needs at least seven entries, in the same order
  // as the sheets heroSheet draws.
  for (int m = 0; m < 7; ++m) ok &= report(savePng(heroSheet(m), media + HeroSheets[m].file), HeroSheets[m].file);
  ok &= report(saveBmp(guardSprite(), media + "teki.bmp"), "teki.bmp");
  ok &= report(saveBmp(wardenSheet(), media + "boss01.bmp"), "boss01.bmp");
  ok &= report(savePng(throwingStar(), media + "tobidogu.png"), "tobidogu.png");
  ok &= report(saveBmp(exitDoor(), media + "tes.bmp"), "tes.bmp");
  ok &= report(savePng(heroPortrait(), media + "face.png"), "face.png");
  ok &= report(savePng(tileSheet(), media + "stage01.png"), "stage01.png");
  ok &= report(saveJpg(skyBackground(), media + "bg_image01.jpg", 90), "bg_image01.jpg");
  ok &= report(savePng(cavernTileSheet(), media + "stage03.png"), "stage03.png");
  ok &= report(saveJpg(cavernBackground(), media + "bg_image03.jpg", 90), "bg_image03.jpg");
  ok &= report(savePng(frostTileSheet(), media + "stage04.png"), "stage04.png");
  ok &= report(saveJpg(frostBackground(), media + "bg_image04.jpg", 90), "bg_image04.jpg");
  ok &= report(savePng(forgeTileSheet(), media + "stage05.png"), "stage05.png");
  ok &= report(saveJpg(forgeBackground(), media + "bg_image05.jpg", 90), "bg_image05.jpg");
  ok &= report(savePng(keepTileSheet(), media + "stage06.png"), "stage06.png");
  ok &= report(saveJpg(keepBackground(), media + "bg_image06.jpg", 90), "bg_image06.jpg");
  ok &= report(saveJpg(dawnBackground(), media + "bg_image07.jpg", 90), "bg_image07.jpg");
  return ok;
}

bool writeSounds(const std::string& out, const std::string& musicWav) {
  using namespace gen;
  bool ok = report(writeWav(out + "/sound/effect_sounds/menu_cursor.wav", renderCursorBlip(), 1), "menu_cursor.wav");
  const auto music = renderStageMusic();
  // encodeMp3 works from a file, so the music is first rendered to a temporary WAV. The optional
  // copy for --music-wav is taken from that same file and therefore has to come before the remove.
  const std::string tempWav = out + "/sound/.Stage01.render.wav";
  ok &= report(writeWav(tempWav, music, 2), "music render");
  ok &= report(encodeMp3(tempWav, out + "/sound/Stage01.mp3"), "Stage01.mp3 (is lame installed?)");
  std::error_code ec;
  if (!musicWav.empty()) std::filesystem::copy_file(tempWav, musicWav, std::filesystem::copy_options::overwrite_existing, ec);
  std::filesystem::remove(tempWav, ec);
  return ok;
}

}  // namespace

constexpr const char* Usage =
    "usage: tessera-gen-assets --out DIR [--music-wav FILE] [--icons DIR]\n"
    "  --out DIR          write every runtime data file under DIR (made when missing);\n"
    "                     `--out data` rewrites the shipped data folder\n"
    "  --music-wav FILE   also keep the rendered stage music as a WAV\n"
    "  --icons DIR        write the desktop icons under DIR/hicolor (`--icons desktop/icons`);\n"
    "                     given alone, only the icons are written\n"
    "  --help             show this text\n";

int main(int argc, char** argv) {
  std::string out, musicWav, icons;
  // An option with a value matches only when another argument follows it, and `++i` then consumes
  // that value. A trailing `--out` falls through to the usage text and exit code 2.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(Usage, stdout);
      return 0;
    } else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
      out = argv[++i];
    } else if (std::strcmp(argv[i], "--music-wav") == 0 && i + 1 < argc) {
      musicWav = argv[++i];
    } else if (std::strcmp(argv[i], "--icons") == 0 && i + 1 < argc) {
      icons = argv[++i];
    } else {
      std::fputs(Usage, stderr);
      return 2;
    }
  }
  if (!icons.empty()) {
    // The desktop icons live apart from the game's data; alone, only they are written.
    std::string error;
    if (!report(gen::writeIcons(icons, error), error)) return 1;
    if (out.empty()) return 0;
  }
  if (out.empty()) {
    std::fputs(Usage, stderr);
    return 2;
  }
  // The writers below expect these folders to exist. Making "sound/effect_sounds" also makes its
  // parent "sound", where the MP3 and the temporary WAV go.
  for (const char* sub : {"chara", "stage", "media", "sound/effect_sounds"}) {
    std::error_code ec;
    std::filesystem::create_directories(out + "/" + sub, ec);
    if (ec) {
      std::fprintf(stderr, "tessera-gen-assets: cannot make %s/%s: %s\n", out.c_str(), sub, ec.message().c_str());
      return 1;
    }
  }
  const std::string tools = TESSERA_TOOLS_DIR;
  std::string error;
  bool ok = true;
  // report takes the message by reference, so it sees the text the writer has just put in `error`,
  // whichever argument is evaluated first.
  ok &= report(gen::writeCharaSheet(tools, out, error), error);
  ok &= report(gen::writeEventFile(tools, out, error), error);
  ok &= report(gen::writeStagesFile(tools, out, error), error);
  ok &= report(gen::writePassFile(tools, out, error), error);
  ok &= report(gen::writeStageMaps(tools, out, error), error);
  ok &= writeImages(out);
  ok &= writeSounds(out, musicWav);
  SDL_Quit();
  return ok ? 0 : 1;
}
