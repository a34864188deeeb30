#include "online/ScorePost.h"

#include <QCoreApplication>
#include <QLibrary>

#include <dlfcn.h>

namespace {

PostScoreFormFunction findPostScoreForm()
{
    // A program linked with the library (the tests) has it already.
    if (void* linked = dlsym(RTLD_DEFAULT, kPostScoreFormSymbol)) {
        return reinterpret_cast<PostScoreFormFunction>(linked);
    }
    // Beside the program in the build tree, else where the installation put it beside the
    // program's folder; never a folder from the environment, so no one can slip other code in.
    const QString program = QCoreApplication::applicationDirPath();
    return loadPostScoreForm(
        {program, program + QStringLiteral("/" VARNESK_PRIVATE_LIBRARY_DIR_FROM_PROGRAM)});
}

} // namespace

PostScoreFormFunction loadPostScoreForm(const QStringList& folders)
{
    for (const QString& folder : folders) {
        QLibrary library(folder + QStringLiteral("/libvarnesk-network"));
        if (library.load()) {
            // Kept loaded for the rest of the run: the next attempt needs it again.
            if (auto function = reinterpret_cast<PostScoreFormFunction>(
                    library.resolve(kPostScoreFormSymbol))) {
                return function;
            }
        }
    }
    return nullptr;
}

void postScoreForm(const ScorePost& post, ScorePostAnswer& answer)
{
    static const PostScoreFormFunction function = findPostScoreForm();
    answer = ScorePostAnswer();
    if (function != nullptr) {
        function(post, answer);
    }
}
