import type { Browser, Page } from "playwright-core";

export interface SignedInSetup {
  /** A fixture server to sign in to; without one, the demo connection. */
  server?: { url: string; token: string };
  theme?: "light" | "dark";
  width?: number;
  height?: number;
  /** Fakes the page's clock from its first script on (driven with page.clock). */
  fakeClock?: boolean;
}

/**
 * Opens a new page on `appUrl + path` signed in to a server (or the demo) in a theme, with
 * reduced motion. The storage is prepared once per page, so reloads keep what the page wrote.
 */
export async function openSignedIn(
  browser: Browser,
  appUrl: string,
  path: string,
  { server, theme = "light", width = 1360, height = 900, fakeClock = false }: SignedInSetup = {},
): Promise<Page> {
  const page = await browser.newPage({ viewport: { width, height }, reducedMotion: "reduce" });
  await page.addInitScript(
    ({ server, theme }) => {
      // Init scripts run in every frame; a sandboxed widget frame has no storage and would report the throw as its widget's error.
      if (window !== window.top) return;
      if (sessionStorage.getItem("prepared")) return;
      sessionStorage.setItem("prepared", "1");
      localStorage.clear();
      localStorage.setItem("tv.theme", theme);
      if (server) {
        localStorage.setItem("tv.connections", JSON.stringify([{ id: "srv00001", name: "测试服务端", url: server.url, token: server.token, kind: "server" }]));
        localStorage.setItem("tv.active", "srv00001");
      } else {
        localStorage.setItem("tv.active", "demo");
      }
    },
    { server: server ?? null, theme },
  );
  if (fakeClock) await page.clock.install();
  await page.goto(appUrl + path);
  return page;
}
