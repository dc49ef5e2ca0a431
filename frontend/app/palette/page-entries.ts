import { readConnections, switchTo } from "../../core/connections/connection-store";
import type { PaletteEntry, PaletteSource } from "../../core/palette/registry";
import { applyTheme, currentTheme } from "../../core/ui/theme";
import { NAV_ITEMS } from "../nav-items";

// The frame's own entries: every page of the rail, the theme, and the saved servers.

export const pagesPaletteSource: PaletteSource = {
  id: "pages",
  entries: ({ navigate, connectionId }) => {
    const pages: PaletteEntry[] = NAV_ITEMS.map((item) => ({ id: "page:" + item.to, label: item.label, group: "页面", keywords: [item.to], to: item.to }));
    const theme: PaletteEntry = {
      id: "action:theme",
      label: "切换主题",
      group: "操作",
      keywords: ["theme", "dark", "light", "深色", "亮色"],
      run: () => applyTheme(currentTheme() === "dark" ? "light" : "dark"),
    };
    const servers = readConnections()
      .filter((c) => c.id !== connectionId)
      .map((c): PaletteEntry => ({
        id: "connection:" + c.id,
        label: "切换服务器… " + c.name,
        group: "操作",
        keywords: [c.url],
        run: () => switchTo(c.id, (path, options) => navigate(path, options)),
      }));
    return [...pages, theme, ...servers];
  },
};
