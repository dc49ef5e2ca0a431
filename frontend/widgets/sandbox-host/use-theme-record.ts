import { useSyncExternalStore } from "react";
import { readThemeRecord, type ThemeRecord } from "../../sandbox";
import { valueKey } from "./same-value";

function subscribe(onChange: () => void): () => void {
  const observer = new MutationObserver(onChange);
  observer.observe(document.documentElement, { attributes: true, attributeFilter: ["data-theme"] });
  return () => observer.disconnect();
}

let last: { key: string; record: ThemeRecord } | null = null;

function snapshot(): ThemeRecord {
  const root = document.documentElement;
  const style = getComputedStyle(root);
  const record = readThemeRecord(root, (name) => style.getPropertyValue(name));
  const key = valueKey(record);
  if (last?.key !== key) last = { key, record };
  return last.record;
}

/** The page's theme record, read again whenever the root's data-theme changes. */
export function useThemeRecord(): ThemeRecord {
  return useSyncExternalStore(subscribe, snapshot, snapshot);
}
