import { useEffect, useSyncExternalStore } from "react";

export type Theme = "light" | "dark";

export const THEME_KEY = "tv.theme";

/** The browser's theme colour (window chrome on mobile browsers) for each theme. */
export const THEME_COLORS: Readonly<Record<Theme, string>> = { light: "#f8f9fa", dark: "#0a0a0a" };

export function currentTheme(root: HTMLElement = document.documentElement): Theme {
  return root.getAttribute("data-theme") === "dark" ? "dark" : "light";
}

/** Applies a theme to the page and remembers it; a storage that refuses only loses the memory. */
export function applyTheme(theme: Theme, doc: Document = document): void {
  doc.documentElement.setAttribute("data-theme", theme);
  doc.querySelector('meta[name="theme-color"]')?.setAttribute("content", THEME_COLORS[theme]);
  try {
    doc.defaultView?.localStorage.setItem(THEME_KEY, theme);
  } catch {
    // the theme still applies to this page
  }
}

// The root's data-theme is the one truth: the head script, the client bridge (system
// appearance) and the toggle all write it, so every reader follows the attribute.
function subscribe(onChange: () => void): () => void {
  const observer = new MutationObserver(onChange);
  observer.observe(document.documentElement, { attributes: true, attributeFilter: ["data-theme"] });
  return () => observer.disconnect();
}

export function useTheme(): Theme {
  return useSyncExternalStore(
    subscribe,
    () => currentTheme(),
    () => "light",
  );
}

/** Keeps the browser's theme colour with the theme, whoever changed it (the toggle, or the system appearance). */
export function useThemeColorSync(): void {
  const theme = useTheme();
  useEffect(() => {
    document.querySelector('meta[name="theme-color"]')?.setAttribute("content", THEME_COLORS[theme]);
  }, [theme]);
}
