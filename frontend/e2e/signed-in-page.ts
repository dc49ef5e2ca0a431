import type { Browser, Page } from "playwright-core";

export interface SignedInSetup {
  /** Sign in to this server instead of the demo connection. */
  server?: { url: string; token: string };
  theme?: "light" | "dark";
  width?: number;
}

/**
 * A new page of the app at `path`, signed in to the demo connection or to a server, in a theme
 * and a width, with reduced motion. The storage is prepared once, so reloads keep what the page
 * stored since.
 */
export async function openSignedIn(browser: Browser, appUrl: string, path: string, { server, theme = "light", width = 1360 }: SignedInSetup = {}): Promise<Page> {
  const page = await browser.newPage({ viewport: { width, height: 900 }, reducedMotion: "reduce" });
  await page.addInitScript(
    ({ server, theme }) => {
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
  await page.goto(appUrl + path);
  return page;
}
