import { useRef, type KeyboardEvent } from "react";

export interface TabItem<Id extends string = string> {
  id: Id;
  label: string;
  count?: number;
}

export interface TabsProps<Id extends string> {
  current: Id;
  onChange: (id: Id) => void;
  items: readonly TabItem<Id>[];
  label?: string;
  className?: string;
}

/** A tab list; arrow keys, Home and End move between tabs, a count above zero shows as a badge. */
export function Tabs<Id extends string>({ current, onChange, items, label, className = "" }: TabsProps<Id>) {
  const list = useRef<HTMLDivElement>(null);

  function onKeyDown(event: KeyboardEvent<HTMLDivElement>) {
    const at = items.findIndex((t) => t.id === current);
    const next =
      event.key === "ArrowRight"
        ? (at + 1) % items.length
        : event.key === "ArrowLeft"
          ? (at - 1 + items.length) % items.length
          : event.key === "Home"
            ? 0
            : event.key === "End"
              ? items.length - 1
              : -1;
    if (next < 0 || items.length === 0) return;
    event.preventDefault();
    onChange(items[next].id);
    list.current?.querySelectorAll<HTMLButtonElement>('[role="tab"]')[next]?.focus();
  }

  return (
    <div ref={list} className={`tabs ${className}`.trim()} role="tablist" aria-label={label} onKeyDown={onKeyDown}>
      {items.map((item) => {
        const selected = item.id === current;
        return (
          <button
            key={item.id}
            type="button"
            role="tab"
            className={`tab${selected ? " active" : ""}`}
            aria-selected={selected}
            tabIndex={selected ? 0 : -1}
            onClick={() => onChange(item.id)}
          >
            {item.label}
            {item.count !== undefined && item.count > 0 && <span className="tab-count">{item.count}</span>}
          </button>
        );
      })}
    </div>
  );
}
