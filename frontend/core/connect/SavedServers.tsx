import { Trash2 } from "lucide-react";
import type { Connection } from "../connections/connection";

export interface SavedServersProps {
  connections: readonly Connection[];
  onEnter: (id: string) => void;
  onRemove: (connection: Connection) => void;
}

/** The servers saved on this device, each to enter or remove. */
export function SavedServers({ connections, onEnter, onRemove }: SavedServersProps) {
  if (connections.length === 0) return null;
  return (
    <section className="saved" aria-labelledby="saved-heading">
      <h3 id="saved-heading">已保存的服务端</h3>
      <ul className="saved-list">
        {connections.map((c) => (
          <li key={c.id} className="saved-row">
            <span className="saved-text">
              <span className="saved-name">{c.name}</span>
              <span className="saved-url mono">{c.url}</span>
            </span>
            <button type="button" className="button saved-enter" onClick={() => onEnter(c.id)} aria-label={`进入 ${c.name}`}>
              进入
            </button>
            <button type="button" className="icon-button danger" onClick={() => onRemove(c)} aria-label={`删除 ${c.name}`} title="删除">
              <Trash2 size={16} aria-hidden />
            </button>
          </li>
        ))}
      </ul>
    </section>
  );
}
