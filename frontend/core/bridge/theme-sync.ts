export const THEME_KEY = "tv.theme";
const DARK_THEME_COLOR = "#0a0a0a";

/**
 * Mirrors the page theme to the native window: once now and again on every change of the root's
 * `data-theme`. `send` is the native call; a failure only leaves a console warning, since the page
 * itself is already themed. Returns the function that stops watching.
 */
export function startThemeSync(root: HTMLElement, send: (dark: boolean) => Promise<unknown>): () => void {
  const sync = async () => {
    try {
      await send(root.getAttribute("data-theme") === "dark");
    } catch (error) {
      console.warn("无法同步窗口主题", error);
    }
  };
  void sync();
  const observer = new MutationObserver(() => void sync());
  observer.observe(root, { attributes: true, attributeFilter: ["data-theme"] });
  return () => observer.disconnect();
}

/**
 * Inside a client the system appearance picks the theme until the user has chosen one; the
 * stored choice was already applied by the page's inline head script.
 */
export function applySystemTheme(root: HTMLElement, storedTheme: string | null, prefersDark: boolean): void {
  if (storedTheme !== null || !prefersDark) return;
  root.setAttribute("data-theme", "dark");
  // the browser colour follows the theme, as the head script does for a stored dark theme
  root.ownerDocument.querySelector('meta[name="theme-color"]')?.setAttribute("content", DARK_THEME_COLOR);
}
