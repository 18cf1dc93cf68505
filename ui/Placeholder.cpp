// The main window lands with the application shell.
