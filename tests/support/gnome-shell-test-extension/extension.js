// For the end-to-end tests only, in their own headless shell: unsafe mode lets the test ask the
// shell through org.gnome.Shell.Eval (stacking, the window list, the overview, a virtual
// pointer) and take screenshots through org.gnome.Shell.Screenshot.
/* exported init */
function init() {
    return {
        enable() {
            // The shell announces unsafe mode in a banner, which takes clicks meant for what is
            // under it while it shows: the test's shell shows none.
            imports.ui.main.messageTray.bannerBlocked = true;
            global.context.unsafe_mode = true;
        },
        disable() {
            global.context.unsafe_mode = false;
        },
    };
}
