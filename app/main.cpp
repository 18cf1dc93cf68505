#include "Entry.h"
#include "PictureReaders.h"
#include "app/AppId.h"
#include "platform/controls/TApplication.h"
#include "resources/AppIcon.h"
#include "ui/UAnime.h"

int main(int argc, char* argv[]) {
    // Destroyed after main has its exit code: the main window goes with it,
    // and its destroy handler frees the compositing buffer.
    TApplication application;
    return RunEntry([&] {
        InstallPictureReaders();
        Application->Initialize(argc, argv);
        Application->SetTitle("Кадролёт");
        // The launcher entry AppId.desktop, installed with the program.
        Application->SetDesktopFileName(AppId);
        Application->SetIcon(AppIcon());
        Application->CreateForm(Form1);
        Application->Run();
    });
}
