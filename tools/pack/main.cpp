// mochi-pack: turns the content's sources into the files that the game reads.

#include <CLI/CLI.hpp>
#include <iostream>

#include "pack/pack_step.h"

// The options write straight into `folders` and `timings`, so the context can be made only after
// parsing.
int main(int argc, char** argv) {
  pack::PackFolders folders;
  bool timings = false;
  CLI::App app("Packs Mochi's content.");
  app.add_option("--source", folders.source, "The content's sources")->required()->check(CLI::ExistingDirectory);
  app.add_option("--code", folders.code, "The game's code")->required()->check(CLI::ExistingDirectory);
  app.add_option("--out", folders.out, "Where the packed files go")->required();
  app.add_option("--cache", folders.cache, "Where baked pictures and sounds are kept between runs");
  app.add_flag("--timings", timings, "Print how long each step takes");
  // Returns from main by itself on bad arguments and on --help.
  CLI11_PARSE(app, argc, argv);

  pack::PackContext context(folders);
  pack::Pack(context, timings ? &std::cout : nullptr);
  for (const std::string& error : context.errors()) std::cerr << error << '\n';
  // Covers failed steps and failed writes alike, so a calling script can rely on the exit code.
  return context.errors().empty() ? 0 : 1;
}
