// The form data lands with the main window.
