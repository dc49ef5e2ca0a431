import { Moon, Sun } from "lucide-react";
import { applyTheme, useTheme } from "./theme";

/** Switches between the light and the dark theme. */
export function ThemeToggle({ className = "" }: { className?: string }) {
  const theme = useTheme();
  const label = theme === "dark" ? "切换到亮色模式" : "切换到深色模式";
  return (
    <button
      type="button"
      className={`icon-button theme-toggle ${className}`.trim()}
      aria-label={label}
      title={label}
      onClick={() => applyTheme(theme === "dark" ? "light" : "dark")}
    >
      {theme === "dark" ? <Sun size={17} aria-hidden /> : <Moon size={17} aria-hidden />}
    </button>
  );
}
