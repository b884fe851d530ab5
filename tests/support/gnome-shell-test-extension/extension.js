// For the end-to-end tests only, in their own headless shell: unsafe mode lets the test ask the
// shell through org.gnome.Shell.Eval (stacking, the window list, the overview, a virtual
// pointer) and take screenshots through org.gnome.Shell.Screenshot.
/* exported init */
function init() {
    return {
        enable() {
            global.context.unsafe_mode = true;
        },
        disable() {
            global.context.unsafe_mode = false;
        },
    };
}
