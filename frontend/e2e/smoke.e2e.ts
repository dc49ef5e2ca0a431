import { expect, test } from "vitest";
import { browserAndApp } from "./browser-and-app";

const app = browserAndApp();

test("the built front end loads from a static server, also on a deep path", async () => {
  const page = await app.browser.newPage();
  for (const path of ["/", "/projects/abc/alerts"]) {
    await page.goto(app.server.url + path);
    await expect.poll(() => page.locator("#root").innerHTML()).not.toBe("");
    expect(await page.getAttribute("html", "lang")).toBe("zh-CN");
  }
  await page.close();
});
