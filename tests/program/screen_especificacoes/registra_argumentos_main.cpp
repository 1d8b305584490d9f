// Stands in for Solvantique.exe in a test's program folder: appends the
// arguments it was started with to "argumentos.txt" beside itself (their
// count, then one per line), replacing the file at once so that a reader
// never sees half of it.
#include <filesystem>
#include <fstream>
#include <sstream>

int main(int argc, char **argv) {
  const std::filesystem::path pasta = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  const std::filesystem::path registro = pasta / "argumentos.txt";
  std::stringstream texto;
  if (std::ifstream anterior(registro); anterior) texto << anterior.rdbuf();
  texto << argc - 1 << '\n';
  for (int i = 1; i < argc; ++i) texto << argv[i] << '\n';
  const std::filesystem::path novo = pasta / "argumentos.tmp";
  std::ofstream(novo) << texto.str();
  std::filesystem::rename(novo, registro);
  return 0;
}
