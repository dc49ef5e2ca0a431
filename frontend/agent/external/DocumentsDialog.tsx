import { useQuery } from "@tanstack/react-query";
import { useState } from "react";
import { copyText, Modal } from "../../core/ui";
import { agentDocuments, apiRoot } from "./documents";
import type { Scope } from "./keys";
import { schemaQueryOptions } from "./requests";

export interface DocumentsDialogProps {
  base: string;
  scope: Scope | null;
  demo: boolean;
  onClose: () => void;
}

function indented(value: unknown): string {
  try {
    return JSON.stringify(value, null, 2) ?? "";
  } catch {
    return "";
  }
}

/** The documents an external agent reads, the schema previewed with the connection's own key. */
export function DocumentsDialog({ base, scope, demo, onClose }: DocumentsDialogProps) {
  const [preview, setPreview] = useState(false);
  const schema = useQuery(schemaQueryOptions(apiRoot(base), scope ?? "ops", preview && !demo));

  return (
    <Modal title="外置 Agent 接入文档" wide onClose={onClose}>
      <p className="muted">前 3 份文档可直接阅读。调用接口规范时请携带 Agent SK，地址里不含密钥。</p>
      <ul className="xa-docs">
        {agentDocuments(base, scope).map((doc) => (
          <li key={doc.label} className="xa-doc">
            <span className="xa-doc-label">
              {doc.needsKey ? (
                <button type="button" className="button small" disabled={demo} aria-expanded={preview} onClick={() => setPreview((open) => !open)}>
                  {doc.label} · {preview ? "收起" : "预览 JSON"}
                </button>
              ) : demo ? (
                doc.label
              ) : (
                <a href={doc.url} target="_blank" rel="noopener noreferrer">
                  {doc.label}
                </a>
              )}
            </span>
            <code className="mono xa-doc-url">{doc.url}</code>
            <button type="button" className="button small ghost" onClick={() => void copyText(doc.url)}>
              <span>
                复制<span className="visually-hidden">{doc.label}</span>地址
              </span>
            </button>
          </li>
        ))}
      </ul>
      {preview && !demo && (
        <pre className="mono xa-schema" tabIndex={0} aria-label="接口规范">
          {schema.isError ? schema.error.message : schema.data !== undefined ? indented(schema.data) : "加载中…"}
        </pre>
      )}
    </Modal>
  );
}
